/*
 * Checks what the first launch gives a new player and that later launches give nothing more. The
 * set-up fills in level, cash and first-access time, sends its events on the way and saves
 * everything together. The first-access time marks it as finished: a player who has one is left
 * alone, and one without it has the missing parts filled in. Cases launch, then compare the
 * records in memory, the events and what a new reader finds in storage.
 */
#include "logic/UserInitLogic.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"

#include "base/QXClock.h"
#include "logic/LogicManager.h"
#include "support/LogicTestSupport.h"

using puzzletest::EventLog;

namespace {

// Fixture configuration (tests/data/game/game_config.tsv).
constexpr int kInitCash = 40;
// An arbitrary fixed time, so the first-access time can be compared exactly.
constexpr int kNow = 1'700'000'000;

class UserInitLogicTest : public logictest::LogicTest {
protected:
    void TearDown() override {
        // Runs after every case, including those that never fixed the clock.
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
    // The order is part of the check: level first, then cash, and the event for the finished
    // set-up last, carrying the starting cash.
    ASSERT_EQ(events.entries.size(), 3u);
    EXPECT_EQ(events.entries[0].id, GameEvent::GE_LEVEL_UP);
    EXPECT_EQ(events.entries[1].id, GameEvent::GE_CASH_CHANGED);
    EXPECT_EQ(events.entries[2].id, GameEvent::GE_USER_INIT);
    EXPECT_EQ(events.entries[2].ints, (std::vector<int>{kInitCash}));
    // What the next launch reads.
    std::shared_ptr<UserData> reread = UserData::create();
    // A separate object loaded from storage shows that the values were saved and not just set in
    // memory.
    reread->load();
    EXPECT_EQ(reread->getLevel(), 1);
    EXPECT_EQ(reread->getCash(), kInitCash);
}

// Level 1 is included because a player still on the first level looks much like a new one; the
// first-access time is what tells them apart.
TEST_F(UserInitLogicTest, AnExistingPlayerIsLeftAloneAtEveryLaunch) {
    for (int level : {1, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Each pass starts from empty records, so the second doesn't inherit the first one's
        // player.
        freshRecords();
        givePlayer(level, 3);
        extra()->setFirstAccessTime(kNow - 100);
        // The launch happens 100 seconds after the stored first access, so overwriting that time
        // would show.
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

// The log spans both launches, so a single event means the second one granted nothing, and the
// cash stays at 40 instead of reaching 80.
TEST_F(UserInitLogicTest, TheSecondLaunchOfANewPlayerGrantsNothingMore) {
    EventLog events({GameEvent::GE_USER_INIT});
    launch();
    launch();
    EXPECT_EQ(user()->getLevel(), 1);
    EXPECT_EQ(user()->getCash(), kInitCash);
    EXPECT_EQ(events.count(GameEvent::GE_USER_INIT), 1);
}

// What another reader of the file (the next launch after a kill) sees while the set-up runs.
class FileWatcher : public OrvEventListener {
public:
    explicit FileWatcher(int id) {
        // The count is taken inside the event, while the set-up is still running, which is the
        // moment a kill would matter.
        ListenOnEvent(id, [this](const OrvEvent&) { userRowsSeen.push_back(userRows()); });
    }
    static int userRows() {
        const std::string& path = CommonLogic::getInstance()->getLocalStorageLogic()->path();
        sqlite3* db = nullptr;
        // A connection of its own, opened for reading, sees what has been committed and not the
        // changes of a transaction still open elsewhere.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        // Counts the two records the set-up writes: 0 before the commit, 2 after it, and 1 if they
        // were ever saved separately.
        sqlite3_prepare_v2(db, "SELECT count(*) FROM data WHERE key IN ('UserData','ExtraData');",
                           -1, &statement, nullptr);
        const int rows =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        // The statement is finalized before closing, as sqlite3_close refuses to close a
        // connection that still has one.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }
    std::vector<int> userRowsSeen;
};

TEST_F(UserInitLogicTest, TheNewPlayerReachesTheStoreInOneTransaction) {
    // Both watchers must exist before the launch, as the events are sent during it.
    FileWatcher afterLevel(GameEvent::GE_LEVEL_UP);
    FileWatcher afterCash(GameEvent::GE_CASH_CHANGED);
    launch();
    EXPECT_EQ(afterLevel.userRowsSeen, std::vector<int>{0}) << "nothing is stored half-way";
    EXPECT_EQ(afterCash.userRowsSeen, std::vector<int>{0});
    // Read after the launch has returned: both records are now visible to another reader.
    EXPECT_EQ(FileWatcher::userRows(), 2);
}

// A missing first-access time means the set-up didn't finish. With cash 0 the starting 40 is
// granted; with 40 already stored it stays 40 and isn't added again.
TEST_F(UserInitLogicTest, ASetUpCutShortIsCompletedAtTheNextLaunch) {
    const struct {
        int cash;
        int cashAfter;
    } cases[] = {{0, kInitCash}, {kInitCash, kInitCash}};
    for (const auto& c : cases) {
        SCOPED_TRACE("cash " + std::to_string(c.cash));
        freshRecords();
        givePlayer(1, c.cash);  // level and perhaps cash stored, no first-access time
        QXClock::setFixed(kNow);
        EventLog events({GameEvent::GE_LEVEL_UP, GameEvent::GE_USER_INIT});
        launch();
        EXPECT_EQ(user()->getLevel(), 1);
        EXPECT_EQ(user()->getCash(), c.cashAfter);
        EXPECT_EQ(extra()->getFirstAccessTime(), kNow);
        // The level was already stored, so no level-up is sent a second time, while the event for
        // the finished set-up still comes once.
        EXPECT_EQ(events.count(GameEvent::GE_LEVEL_UP), 0);
        EXPECT_EQ(events.count(GameEvent::GE_USER_INIT), 1);
        std::shared_ptr<ExtraData> reread = ExtraData::create();
        reread->load();
        // The time is also in storage, so the launch after this one will treat the player as
        // complete.
        EXPECT_EQ(reread->getFirstAccessTime(), kNow);
    }
}

}  // namespace
