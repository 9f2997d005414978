/*
 * Checks that the record of times, counters and shown donate levels writes itself on each tested
 * change and reads back what it wrote. One table drives the plain integer members through setter,
 * store and getter, while the list of levels gets its own tests because it refuses duplicates and
 * skips the write for them. Loading replaces the whole record, so members absent from the stored
 * value become zero.
 */
#include "store/ExtraData.h"

#include <functional>

#include "support/StoreTestSupport.h"

namespace {

class ExtraDataTest : public testsupport::StoreTest {
protected:
    // Builds a new object from the store on each call, so a value read through it has been saved
    // and cannot come from the memory of the record that was set.
    static std::shared_ptr<ExtraData> reloaded() {
        auto record = ExtraData::create();
        record->load();
        return record;
    }
};

}  // namespace

TEST_F(ExtraDataTest, EveryTimeSetterSavesAtOnce) {
    // The id and the counter sit in the same table as the times because they keep the same rule:
    // one setter call, one save, no separate save() needed.
    const struct {
        const char* name;
        std::function<void(ExtraData&, int)> set;
        std::function<int(const ExtraData&)> get;
    } fields[] = {
        {"lastVersionUpdateTime", &ExtraData::setLastVersionUpdateTime,
         &ExtraData::getLastVersionUpdateTime},
        {"lastDailyBonusTime", &ExtraData::setLastDailyBonusTime,
         &ExtraData::getLastDailyBonusTime},
        {"lastSuggestTurnNotificaitonTime", &ExtraData::setLastSuggestTurnNotificaitonTime,
         &ExtraData::getLastSuggestTurnNotificaitonTime},
        {"hintDiscountBeginTime", &ExtraData::setHintDiscountBeginTime,
         &ExtraData::getHintDiscountBeginTime},
        {"offerEndTime", &ExtraData::setOfferEndTime, &ExtraData::getOfferEndTime},
        {"offerIAPId", &ExtraData::setOfferIAPId, &ExtraData::getOfferIAPId},
        {"firstAccessTime", &ExtraData::setFirstAccessTime, &ExtraData::getFirstAccessTime},
        {"videoRewardTime", &ExtraData::setVideoRewardTime, &ExtraData::getVideoRewardTime},
        {"videoRewardCount", &ExtraData::setVideoRewardCount, &ExtraData::getVideoRewardCount},
    };
    // The value is raised before each use, so the first field gets 1700000001 and the ninth
    // 1700000009. No two fields share a number, and a setter wired to the wrong member shows up.
    int value = 1700000000;
    for (const auto& field : fields) {
        auto record = reloaded();
        field.set(*record, ++value);
        EXPECT_EQ(field.get(*reloaded()), value) << field.name;
        // The getter would agree with the setter even if both used a wrong member name; reading
        // the JSON directly pins the stored name, odd spelling included, which existing saves
        // depend on.
        Json::Value json;
        ASSERT_TRUE(Json::Reader().parse(stored("ExtraData"), json));
        EXPECT_EQ(json[field.name].asInt(), value) << field.name;
    }
}

TEST_F(ExtraDataTest, ADonateLevelIsStoredOnceAndWrittenOnce) {
    auto record = ExtraData::create();
    EXPECT_FALSE(record->isShowedDonateLevel(10));
    record->setShowedDonateLevel(10);
    // Replace the stored value behind the record's back: a second write would overwrite it.
    store("ExtraData", "{\"offerIAPId\":99,\"showedDonateLevels\":[10]}\n");
    record->setShowedDonateLevel(10);
    // The record in memory has an offerIAPId of 0, so a surviving 99 proves that the repeated
    // level caused no save.
    EXPECT_EQ(stored("ExtraData"), "{\"offerIAPId\":99,\"showedDonateLevels\":[10]}\n");
    EXPECT_EQ(record->getShowedDonateLevels(), std::vector<int>{10});
    EXPECT_TRUE(record->isShowedDonateLevel(10));

    record->setShowedDonateLevel(25);
    record->setShowedDonateLevel(5);
    // Levels stay in the order they were set and are not sorted: 5 comes last although it is the
    // smallest.
    EXPECT_EQ(reloaded()->getShowedDonateLevels(), (std::vector<int>{10, 25, 5}));
}

TEST_F(ExtraDataTest, FreshRecordWritesEveryMemberAndPartialValuesReadAsZero) {
    EXPECT_EQ(Json::FastWriter().write(ExtraData::create()->toJSON()),
              "{\"firstAccessTime\":0,\"hintDiscountBeginTime\":0,\"lastDailyBonusTime\":0,"
              "\"lastSuggestTurnNotificaitonTime\":0,\"lastVersionUpdateTime\":0,"
              "\"offerEndTime\":0,\"offerIAPId\":0,\"showedDonateLevels\":[],"
              "\"videoRewardCount\":0,\"videoRewardTime\":0}\n");

    auto record = ExtraData::create();
    // These two values must disappear in the load below: the stored text has no offerIAPId, which
    // gives 0, and its list replaces the 1 instead of joining it.
    record->setOfferIAPId(4);
    record->setShowedDonateLevel(1);
    store("ExtraData", "{\"offerEndTime\":5,\"showedDonateLevels\":[3,\"x\",7,null,{}]}");
    record->load();
    EXPECT_EQ(record->getOfferEndTime(), 5);
    EXPECT_EQ(record->getOfferIAPId(), 0);
    // The string, the null and the object are dropped from the list without a zero in their place,
    // and the readable 3 and 7 keep their order.
    EXPECT_EQ(record->getShowedDonateLevels(), (std::vector<int>{3, 7}));

    record->reset();
    EXPECT_EQ(record->getOfferEndTime(), 0);
    EXPECT_TRUE(record->getShowedDonateLevels().empty());
    EXPECT_EQ(stored("ExtraData"), "<none>");
}
