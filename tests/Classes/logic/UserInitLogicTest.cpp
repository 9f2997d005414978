#include "logic/UserInitLogic.h"

#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "logic/LogicManager.h"
#include "support/LogicTestSupport.h"

using puzzletest::EventLog;

namespace {

// Fixture configuration (tests/data/game/game_config.tsv).
constexpr int kInitCash = 40;
constexpr int kNow = 1'700'000'000;

class UserInitLogicTest : public logictest::LogicTest {
protected:
    void TearDown() override {
        QXClock::clearFixed();
        LogicTest::TearDown();
    }

    static void launch() {
        GameRuntime::GetInstance()->getLogicManager()->getUserInitLogic()->setUpDefaultValue();
    }
};

TEST_F(UserInitLogicTest, ANewPlayerGetsTheFirstLevelTheStartingCashAndTheFirstAccessTime) {
    QXClock::setFixed(kNow);
    EventLog events({GameEvent::GE_LEVEL_UP, GameEvent::GE_CASH_CHANGED, GameEvent::GE_USER_INIT});
    launch();
    EXPECT_EQ(user()->getLevel(), 1);
    EXPECT_EQ(user()->getCash(), kInitCash);
    EXPECT_EQ(extra()->getFirstAccessTime(), kNow);
    ASSERT_EQ(events.entries.size(), 3u);
    EXPECT_EQ(events.entries[0].id, GameEvent::GE_LEVEL_UP);
    EXPECT_EQ(events.entries[1].id, GameEvent::GE_CASH_CHANGED);
    EXPECT_EQ(events.entries[2].id, GameEvent::GE_USER_INIT);
    EXPECT_EQ(events.entries[2].ints, (std::vector<int>{kInitCash}));
    // What the next launch reads.
    std::shared_ptr<UserData> reread = UserData::create();
    reread->load();
    EXPECT_EQ(reread->getLevel(), 1);
    EXPECT_EQ(reread->getCash(), kInitCash);
}

TEST_F(UserInitLogicTest, AnExistingPlayerIsLeftAloneAtEveryLaunch) {
    for (int level : {1, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        freshRecords();
        givePlayer(level, 3);
        extra()->setFirstAccessTime(kNow - 100);
        QXClock::setFixed(kNow);
        EventLog events(
            {GameEvent::GE_LEVEL_UP, GameEvent::GE_CASH_CHANGED, GameEvent::GE_USER_INIT});
        launch();
        EXPECT_EQ(user()->getLevel(), level);
        EXPECT_EQ(user()->getCash(), 3);
        EXPECT_EQ(extra()->getFirstAccessTime(), kNow - 100);
        EXPECT_TRUE(events.entries.empty());
    }
}

TEST_F(UserInitLogicTest, TheSecondLaunchOfANewPlayerGrantsNothingMore) {
    EventLog events({GameEvent::GE_USER_INIT});
    launch();
    launch();
    EXPECT_EQ(user()->getLevel(), 1);
    EXPECT_EQ(user()->getCash(), kInitCash);
    EXPECT_EQ(events.count(GameEvent::GE_USER_INIT), 1);
}

}  // namespace
