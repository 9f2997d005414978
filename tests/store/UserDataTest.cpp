/*
 * These tests pin down how a player record turns into JSON, when its setters write to the store,
 * and in which order a change is stored and announced. The stored state is checked by loading a
 * second record, so a value that only lives in the first one's memory can't pass. The event tests
 * do that reload from inside the event callback, which shows what a listener would find in the
 * store at that moment.
 */
#include "store/UserData.h"

#include <boost/signals2/connection.hpp>
#include <climits>
#include <functional>
#include <vector>

#include "base/GameEvent.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "network/GameNetwork.h"
#include "support/StoreTestSupport.h"

namespace {

class UserDataTest : public testsupport::StoreTest {
protected:
    static std::shared_ptr<UserData> reloaded() {
        auto record = UserData::create();
        record->load();
        return record;
    }
    // Calls `probe` from inside every dispatch of `id` while the returned guard lives.
    static boost::signals2::scoped_connection onEvent(int id, std::function<void()> probe) {
        // The scoped connection disconnects when destroyed, so a caller must keep it in a named
        // variable. The probes below capture local vectors by reference, and those are declared
        // before the guard so that they outlive it.
        return OrvEventManager::GetInstance()->addEventCallback(
            id, [probe](const OrvEvent&) { probe(); });
    }
};

}  // namespace

TEST_F(UserDataTest, FreshRecordAndMissingMembersReadAsZero) {
    auto fresh = UserData::create();
    // The text is compared whole, so a new saved member, a renamed key or another key order fails
    // here. The playing level is absent because it isn't saved.
    EXPECT_EQ(Json::FastWriter().write(fresh->toJSON()),
              "{\"cash\":0,\"extraWordAchieveTime\":0,\"extraWordCurNum\":0,\"isBought\":false,"
              "\"isDonated\":false,\"isRated\":false,\"level\":0}\n");

    Json::Value partial;
    ASSERT_TRUE(Json::Reader().parse(
        "{\"level\":12,\"cash\":\"lots\",\"isBought\":true,\"extraWordCurNum\":3.0}", partial));
    auto record = UserData::create();
    // Non-default values go in first, so the zero and false expected below prove that parse
    // overwrites them.
    record->addCash(50);
    record->setRated(true);
    record->parse(partial);
    EXPECT_EQ(record->getLevel(), 12);
    EXPECT_EQ(record->getCash(), 0) << "a text is no number";
    EXPECT_TRUE(record->isBought());
    EXPECT_FALSE(record->isRated()) << "missing reads as false, not as the value in memory";
    EXPECT_EQ(record->getExtraWordCurNum(), 3);
    EXPECT_EQ(record->getExtraWordAchieveTime(), 0);
}

TEST_F(UserDataTest, EverySetterSavesAtOnceButThePlayingLevelStaysInMemory) {
    auto record = UserData::create();
    record->setPlayingLevel(7);
    EXPECT_EQ(stored("UserData"), "<none>");

    record->addLevel();
    record->addLevel();
    record->addCash(120);
    record->addCash(-20);
    record->setRated(true);
    record->setBought(true);
    record->setDonated(true);
    record->addExtraWordAchieveTime(2);
    record->addExtraWordAchieveTime(1);
    record->setExtraWordCurNum(4);

    // The counters add up, 120 - 20 = 100 for cash and 2 + 1 = 3 for the achieve time, while the
    // jar count is simply replaced by 4.
    auto loaded = reloaded();
    EXPECT_EQ(loaded->getLevel(), 2);
    EXPECT_EQ(loaded->getCash(), 100);
    EXPECT_TRUE(loaded->isRated());
    EXPECT_TRUE(loaded->isBought());
    EXPECT_TRUE(loaded->isDonated());
    EXPECT_EQ(loaded->getExtraWordAchieveTime(), 3);
    EXPECT_EQ(loaded->getExtraWordCurNum(), 4);
    EXPECT_EQ(loaded->getPlayingLevel(), 0);
    EXPECT_EQ(record->getPlayingLevel(), 7);
}

TEST_F(UserDataTest, CashChangeIsAnnouncedAfterTheNewBalanceIsStored) {
    auto record = UserData::create();
    record->addCash(30);
    std::vector<int> storedAtEvent;
    auto guard = onEvent(GameEvent::GE_CASH_CHANGED,
                         [&] { storedAtEvent.push_back(reloaded()->getCash()); });
    // The 30 was added before the guard existed, so the single entry is 30 - 25 = 5. A 30 here
    // would mean the event came before the write.
    record->addCash(-25);
    EXPECT_EQ(storedAtEvent, std::vector<int>{5});
}

TEST_F(UserDataTest, LevelUpIsAnnouncedAfterTheStoreWriteAndTheServerSaveRequest) {
    auto record = UserData::create();
    // This first level-up leaves a save waiting with level 1, which gives the second one something
    // to replace.
    record->addLevel();
    struct Seen {
        int storedLevel;
        std::vector<Json::Value> waiting;
    };
    std::vector<Seen> seen;
    auto guard = onEvent(GameEvent::GE_LEVEL_UP, [&] {
        seen.push_back({reloaded()->getLevel(), testsupport::waitingSaves("UserData")});
    });
    record->addLevel();
    // An assert rather than an expect, because indexing seen[0] in an empty vector would be
    // undefined.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].storedLevel, 2);
    ASSERT_EQ(seen[0].waiting.size(), 1u) << "the newer save replaces the one still waiting";
    EXPECT_EQ(seen[0].waiting.front()["value"]["level"].asInt(), 2);
}

TEST_F(UserDataTest, JarCountIsAnnouncedAfterItIsStored) {
    auto record = UserData::create();
    std::vector<int> storedAtEvent;
    auto guard = onEvent(GameEvent::GE_EXTRA_WORD_NUM_CHANGED,
                         [&] { storedAtEvent.push_back(reloaded()->getExtraWordCurNum()); });
    record->setExtraWordCurNum(6);
    record->setExtraWordCurNum(0);
    EXPECT_EQ(storedAtEvent, (std::vector<int>{6, 0}));
}

TEST_F(UserDataTest, CountersStopAtTheEdgeOfTheIntRange) {
    Json::Value rich(Json::objectValue);
    rich["cash"] = INT_MAX - 1;
    rich["level"] = INT_MAX;
    auto record = UserData::create();
    record->parse(rich);
    // INT_MAX - 1 has room for only 1 of the 10, so the sum must stop at INT_MAX instead of
    // overflowing.
    record->addCash(10);
    record->addLevel();
    EXPECT_EQ(record->getCash(), INT_MAX);
    EXPECT_EQ(record->getLevel(), INT_MAX);
    // INT_MAX + INT_MIN is -1, which fits an int, so it is kept as it is: a balance may go below
    // zero.
    record->addCash(INT_MIN);
    EXPECT_EQ(record->getCash(), -1);
}

TEST_F(UserDataTest, ResetForgetsTheStoredValueAndTheProgress) {
    auto record = UserData::create();
    record->addLevel();
    record->addCash(9);
    record->reset();
    EXPECT_EQ(record->getLevel(), 0);
    EXPECT_EQ(record->getCash(), 0);
    // After a reset the entry is gone altogether, not rewritten with zeros.
    EXPECT_EQ(stored("UserData"), "<none>");
}
