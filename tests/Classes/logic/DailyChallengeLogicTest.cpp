/*
 * Checks the daily challenge: when it opens, how stored levels turn into stars, what a missed day
 * costs, and what cleared levels and found words are worth. Progress is stored per day under a
 * year-month-day key, and today's key comes from the fixed game clock in local time. Most cases
 * write the record or the player first and then compare the logic's answers, the cash and the
 * events.
 */
#include "logic/DailyChallengeLogic.h"

#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "base/StringHelper.h"
#include "logic/LogicManager.h"
#include "support/BridgeTestSupport.h"
#include "support/FixedTimeZone.h"
#include "support/LogicTestSupport.h"
#include "support/TableTestSupport.h"

using puzzletest::EventLog;

namespace {

// Fixture configuration (tests/data/game/game_config.tsv): the challenge opens at level 10,
// words of 2–7 letters score 1, 2, 3, 5, 8, 13, a missed day costs 100. The shipped daily
// table pays 10, 10, 15, 20 and 30 for day levels 1–5.
constexpr int kExpireCash = 100;

class DailyChallengeLogicTest : public logictest::LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        // Makes 10 March 2025 the current day, the one the star case stores under 20250310 and
        // reads back as today.
        QXClock::setFixed(static_cast<int>(QXClock::localTime(2025, 3, 10, 15, 30)));
    }
    void TearDown() override {
        QXClock::clearFixed();
        LogicTest::TearDown();
    }

    static std::shared_ptr<DailyChallengeLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getDailyChallengeLogic();
    }
    // Day `key` with `cleared` of its levels cleared, as the daily record stores it.
    static void clearLevels(const std::string& key, int cleared) {
        // The record holds the next level to play, one more than the number cleared: five cleared
        // levels are stored as 6.
        store()->getDailyChallengeData()->setLevel(key, cleared + 1);
    }
};

TEST_F(DailyChallengeLogicTest, OpensAtTheConfiguredLevel) {
    for (const auto& [level, unlocked] : std::initializer_list<std::pair<int, bool>>{
             {1, false}, {9, false}, {10, true}, {11, true}}) {
        givePlayer(level, 0);
        EXPECT_EQ(logic()->isUnlocked(), unlocked) << "level " << level;
    }
}

TEST_F(DailyChallengeLogicTest, ClearedLevelsGiveStarsAtOneThreeAndFive) {
    const struct {
        int storedLevel;  // 0: never started
        int cleared;
        int stars;
        bool finished;
        bool notStarted;
    } cases[] = {
        {0, -1, 0, false, true}, {1, 0, 0, false, false}, {2, 1, 1, false, false},
        {3, 2, 1, false, false}, {4, 3, 2, false, false}, {5, 4, 2, false, false},
        {6, 5, 3, true, false},
    };
    // The cleared count is the stored level minus one, so 0 becomes -1 for a day not started,
    // while 1 becomes 0 for a day begun with nothing cleared. Stored 4 means three cleared and two
    // stars; stored 6 means all five, three stars and finished.
    for (const auto& c : cases) {
        SCOPED_TRACE("stored level " + std::to_string(c.storedLevel));
        store()->getDailyChallengeData()->setLevel("20250310", c.storedLevel);
        EXPECT_EQ(logic()->getLevel(2025, 3, 10), c.cleared);
        EXPECT_EQ(logic()->getTodayLevel(), c.cleared);
        EXPECT_EQ(logic()->getStarNum(2025, 3, 10), c.stars);
        EXPECT_EQ(DailyChallengeLogic::getStarNumByLevel(c.cleared), c.stars);
        EXPECT_EQ(logic()->isTodayFinished(), c.finished);
        EXPECT_EQ(logic()->isTodayNotStarted(), c.notStarted);
    }
    const bool starLevels[] = {false, true, false, true, false, true, false};
    // A star level is one where the star count goes up; 0 and 6 check both sides of the valid
    // range.
    for (int level = 0; level <= 6; ++level) {
        EXPECT_EQ(DailyChallengeLogic::isStarLevel(level), starLevels[level]) << level;
    }
}

TEST_F(DailyChallengeLogicTest, AMonthsStarsSumEveryDayOfThatMonthOnly) {
    // Every day of February and the 1st of March finished: 3 stars each.
    for (const char* year : {"2016", "2017"}) {
        // Day 29 is stored for 2017 as well, though that date does not exist. The sum of 28 × 3 =
        // 84 thus shows that the calendar sets the range of days, not the stored keys.
        for (int day = 1; day <= 29; ++day) {
            clearLevels(FormatStr("%s02%02d", year, day), 5);
        }
        clearLevels(FormatStr("%s0301", year), 5);
        clearLevels(FormatStr("%s0131", year), 2);
    }
    EXPECT_EQ(logic()->getStarNum(2016, 2), 29 * 3) << "a leap year's February";
    EXPECT_EQ(logic()->getStarNum(2017, 2), 28 * 3);
    // Two cleared levels on the 31st give one star, and the days of January that were not started
    // add nothing.
    EXPECT_EQ(logic()->getStarNum(2017, 1), 1);
    EXPECT_EQ(logic()->getStarNum(2017, 4), 0);
}

TEST_F(DailyChallengeLogicTest, AMissedDayIsBoughtOnceAndOnlyWithEnoughCash) {
    EventLog events({GameEvent::GE_DC_PLAY_EXPIRE, GameEvent::GE_CASH_CHANGED});
    givePlayer(20, kExpireCash - 1);
    EXPECT_FALSE(logic()->playExpire(2025, 3, 2));
    EXPECT_EQ(user()->getCash(), kExpireCash - 1);
    EXPECT_FALSE(logic()->isBuyExpire(2025, 3, 2));
    EXPECT_TRUE(events.entries.empty());

    user()->addCash(1);
    // Drops what the top-up logged, so the entries below come from the purchase alone.
    events.entries.clear();
    EXPECT_TRUE(logic()->playExpire(2025, 3, 2));
    EXPECT_EQ(user()->getCash(), 0) << "cash exactly the price";
    EXPECT_TRUE(logic()->isBuyExpire(2025, 3, 2));
    EXPECT_FALSE(logic()->isBuyExpire(2025, 3, 3));
    ASSERT_EQ(events.count(GameEvent::GE_DC_PLAY_EXPIRE), 1);
    // Reading the last entry also requires the purchase event to come after any cash change; it
    // carries the day key.
    EXPECT_EQ(events.entries.back().strs, std::vector<std::string>{"20250302"});

    // There is no cash left, so success here means the purchase record is consulted before the
    // price.
    EXPECT_TRUE(logic()->playExpire(2025, 3, 2)) << "a bought day plays again for nothing";
    EXPECT_EQ(user()->getCash(), 0);
    EXPECT_EQ(events.count(GameEvent::GE_DC_PLAY_EXPIRE), 1);
}

TEST_F(DailyChallengeLogicTest, AClearedDayLevelPaysItsRowsReward) {
    EventLog events({GameEvent::GE_DC_REWARD});
    givePlayer(20, 5);
    const int rewards[] = {10, 10, 15, 20, 30};
    int cash = 5;
    for (int level = 1; level <= 5; ++level) {
        // The reward follows the level being played, not the stored daily record. From 5 cash the
        // total runs 15, 25, 40, 60, 90.
        user()->setPlayingLevel(level);
        EXPECT_EQ(logic()->giveCurLevelReward(), rewards[level - 1]) << level;
        cash += rewards[level - 1];
        EXPECT_EQ(user()->getCash(), cash);
        EXPECT_EQ(events.entries.back().ints, (std::vector<int>{rewards[level - 1], level}));
    }
    // A level without a row pays nothing and reports nothing.
    bridgetest::OrvLogCapture log;
    user()->setPlayingLevel(6);
    EXPECT_EQ(logic()->giveCurLevelReward(), 0);
    EXPECT_EQ(user()->getCash(), cash);
    EXPECT_EQ(events.count(GameEvent::GE_DC_REWARD), 5);
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_EQ(log.texts().front().rfind("Classes/logic/DailyChallengeLogic:", 0), 0u)
        << log.texts().front();
}

TEST_F(DailyChallengeLogicTest, AWordLongerThanTheScoresListScoresLikeTheLastOneReportedOnce) {
    // A new instance has not reported a missing score yet, so the count below belongs to these
    // calls alone.
    std::shared_ptr<DailyChallengeLogic> fresh = DailyChallengeLogic::create();
    table_test::LogCapture log;
    const int scores[] = {1, 2, 3, 5, 8, 13, 13, 13};
    for (int length = 2; length <= 9; ++length) {
        // The score sits at index length - 2, so length 7 reads the sixth and last entry. Lengths
        // 8, 9 and 12 fall back to it, yet together give one message.
        EXPECT_EQ(fresh->getScoreByWordLength(length), scores[length - 2]) << length;
    }
    EXPECT_EQ(fresh->getScoreByWordLength(12), 13);
    EXPECT_EQ(log.count("dailyChallengeScores has no score"), 1) << log.text();
}

TEST_F(DailyChallengeLogicTest, AWordOfFewerThanTwoLettersIsAProgrammingError) {
    // This style runs the test binary again for the child instead of continuing from a plain fork,
    // which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A length of 1 would give index -1, so it has to stop before the list is read.
    EXPECT_DEATH(logic()->getScoreByWordLength(1), "word length should >= 2");
}

TEST_F(DailyChallengeLogicTest, DayKeysAreYearMonthDay) {
    // Month and day are padded to two digits, so March 9 gives 0309 and the key keeps its eight
    // characters.
    EXPECT_EQ(DailyChallengeLogic::dayKey(2025, 3, 9), "20250309");
    EXPECT_EQ(DailyChallengeLogic::dayKey(2024, 12, 31), "20241231");
}

TEST_F(DailyChallengeLogicTest, TodayFollowsTheLocalDateOfTheGameClock) {
    // Must come before the localTime call below, which converts the wall-clock time using the zone
    // in force.
    FixedTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    // 23:30 on the evening before the clocks go back, and 00:30 after.
    QXClock::setFixed(static_cast<int>(QXClock::localTime(2024, 10, 26, 23, 30)));
    clearLevels("20241026", 5);
    EXPECT_TRUE(logic()->isTodayFinished());
    // One hour on, the date is the 27th, whose key has no record, so the finished day before must
    // not count as today.
    QXClock::advance(3600);
    EXPECT_TRUE(logic()->isTodayNotStarted()) << "a new local date";
}

}  // namespace
