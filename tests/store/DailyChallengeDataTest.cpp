#include "store/DailyChallengeData.h"

#include "support/StoreTestSupport.h"

namespace {
class DailyChallengeDataTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(DailyChallengeDataTest, ADayNeverPlayedIsLevelZeroAndNotBought) {
    auto record = DailyChallengeData::create();
    record->setLevel("20240301", 3);
    record->setBuy("20240228");
    EXPECT_EQ(record->getLevel("20240302"), 0);
    EXPECT_FALSE(record->isBuy("20240302"));
    EXPECT_FALSE(record->isBuy("20240301"));
    EXPECT_EQ(record->getLevel("20240228"), 0);
}

TEST_F(DailyChallengeDataTest, SettersSaveAtOnce) {
    auto record = DailyChallengeData::create();
    record->setLevel("20240301", 2);
    record->setLevel("20240301", 6);
    record->setLevel("20231231", 1);
    record->setBuy("20231231");
    record->setNewFeatureShowed(true);
    EXPECT_EQ(stored("DailyChallengeData"),
              "{\"date2Buy\":{\"20231231\":true},\"date2Level\":{\"20231231\":1,\"20240301\":6},"
              "\"isNewFeatureShowed\":true}\n");

    auto loaded = DailyChallengeData::create();
    loaded->load();
    EXPECT_EQ(loaded->getLevel("20240301"), 6);
    EXPECT_TRUE(loaded->isBuy("20231231"));
    EXPECT_TRUE(loaded->isNewFeatureShowed());
}

TEST_F(DailyChallengeDataTest, UnreadableDaysAreLeftOut) {
    Json::Value value;
    ASSERT_TRUE(Json::Reader().parse(
        "{\"date2Level\":{\"20240301\":4,\"20240302\":\"five\"},\"date2Buy\":[true]}", value));
    auto record = DailyChallengeData::create();
    record->setNewFeatureShowed(true);
    record->parse(value);
    EXPECT_EQ(record->getLevel("20240301"), 4);
    EXPECT_EQ(record->getLevel("20240302"), 0);
    EXPECT_EQ(Json::FastWriter().write(record->toJSON()),
              "{\"date2Buy\":{},\"date2Level\":{\"20240301\":4},\"isNewFeatureShowed\":false}\n");
}
