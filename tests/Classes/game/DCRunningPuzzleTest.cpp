/*
 * Checks how a daily challenge picks its puzzle row, scores words, clears a level and keeps
 * progress for each day. Most tests start a puzzle through started(), feed it words with checkWord
 * and then read its state. Progress lives in the shared store and not just in the puzzle object,
 * so SetUp clears it and fixes the clock before each test. Expected rows count from the rotation's
 * first day, with five rows to a day.
 */
#include "game/DCRunningPuzzle.h"

#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "support/FixedTimeZone.h"
#include "support/PuzzleTestSupport.h"
#include "table/CDataTable.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"

namespace {

// Fixture configuration (tests/data/game/game_config.tsv): the rotation starts on 2025-01-01,
// words of 2–7 letters score 1, 2, 3, 5, 8, 13. The shipped rule rows: day level 1 accepts
// words from 3 letters and clears at 8 points. The shipped puzzle table's first row (level 1
// of the first day) is "carps,scrap,arcs,…,arc,cap,…".
class DCRunningPuzzleTest : public puzzletest::PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it touches the store.
        if (IsSkipped()) {
            return;
        }
        QXClock::setFixed(static_cast<int>(QXClock::localTime(2025, 3, 10, 15, 30, 0)));
        // reset() only removes the stored value; the days a case before left in memory go too.
        store()->getDCLastPuzzleDatas()->reset();
        store()->getDCLastPuzzleDatas()->parse(Json::Value());
        store()->getDailyChallengeData()->reset();
    }
    void TearDown() override { QXClock::clearFixed(); }

    // A failed start is reported with the day and level but doesn't end the test. Starting a day
    // again also picks up the progress stored for it.
    static std::shared_ptr<DCRunningPuzzle> started(const std::string& day, int level) {
        std::shared_ptr<DCRunningPuzzle> puzzle = DCRunningPuzzle::create(day);
        EXPECT_TRUE(puzzle->start(level)) << day << " " << level;
        return puzzle;
    }
    // Taken from the loaded table, so the wrap-around case keeps working when rows are added.
    static int puzzleRows() {
        return Singleton<CTableSystem>::GetInstancePtr()
            ->GetTableById(TableManager::DAILY_CHALLENGE_LEVEL)
            ->GetRowCount();
    }
};

// The row is five times the days since 2025-01-01 plus level - 1, wrapped into the table. For
// 2025-03-10 that is 68 * 5 + 2 = 342. The day before the start gives -5 + 1 = -4 for level 2,
// which wraps to rows - 4.
TEST_F(DCRunningPuzzleTest, FiveConsecutiveRowsPerDayRotatingFromTheFirstDay) {
    const int rows = puzzleRows();
    const struct {
        const char* day;
        int level;
        int row;
    } cases[] = {
        {"20250101", 1, 0},        {"20250101", 5, 4},          {"20250102", 1, 5},
        {"20241231", 2, rows - 4}, {"20250310", 3, 68 * 5 + 2},
    };
    for (const auto& c : cases) {
        std::shared_ptr<DCRunningPuzzle> puzzle = started(c.day, c.level);
        EXPECT_EQ(puzzle->getRow(), c.row) << c.day << " level " << c.level;
        // Days count from 1 within the table, so row 342 belongs to day 69.
        EXPECT_EQ(puzzle->getDay(), c.row / 5 + 1);
        EXPECT_EQ(puzzle->getType(), 1);
        EXPECT_TRUE(puzzle->getExtraWords().empty());
    }
    EXPECT_EQ(started("20250101", 1)->getTargetWords().front(), "carps");
    EXPECT_EQ(started("20250101", 1)->getLevelId(), 1);
}

TEST_F(DCRunningPuzzleTest, LateInTheEveningEachNextDateTakesTheNextRowOverClockChanges) {
    // Berlin changes to summer time on 2025-03-30 and back on 2025-10-26; 2025-03-29 is day 87
    // of the rotation and 2025-10-25 day 297.
    FixedTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    const struct {
        int hour;
        int minute;
        int month;
        int day;
        const char* dates[4];
        int firstDay;
    } cases[] = {
        {23, 30, 3, 29, {"20250329", "20250330", "20250331", "20250401"}, 87},
        {0, 30, 3, 29, {"20250329", "20250330", "20250331", "20250401"}, 87},
        {23, 30, 10, 25, {"20251025", "20251026", "20251027", "20251028"}, 297},
        {0, 30, 10, 27, {"20251025", "20251026", "20251027", "20251028"}, 297},
    };
    for (const auto& c : cases) {
        QXClock::setFixed(
            static_cast<int>(QXClock::localTime(2025, c.month, c.day, c.hour, c.minute)));
        // The clock stays put while the played date moves on, so dates before and after the
        // current one are both covered.
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(std::string(c.dates[n]) + " played at " + std::to_string(c.hour) + ":" +
                         std::to_string(c.minute) + " on " + std::to_string(c.day));
            // Nothing wraps here: the highest row is (297 + 3) * 5 = 1500, so the table needs at
            // least 1501 rows.
            EXPECT_EQ(started(c.dates[n], 1)->getRow(), (c.firstDay + n) * 5);
        }
    }
}

TEST_F(DCRunningPuzzleTest, ALengthNoTargetHasIsTooShortOnlyBelowTheDayLevelsMinimum) {
    std::shared_ptr<DCRunningPuzzle> puzzle = started("20250101", 1);
    // Two letters are below the minimum of 3, the one case here that counts as a length fault. The
    // six-letter and four-letter words below fail simply because they are not targets.
    EXPECT_EQ(puzzle->checkWord("ca"), RunningPuzzle::FAIL);
    EXPECT_EQ(puzzle->getLengthFault(), RunningPuzzle::LENGTH_FAULT_TOO_SHORT);
    EXPECT_EQ(puzzle->checkWord("scarpa"), RunningPuzzle::FAIL);
    EXPECT_EQ(puzzle->getLengthFault(), RunningPuzzle::LENGTH_FAULT_NONE);
    EXPECT_EQ(puzzle->checkWord("crap"), RunningPuzzle::FAIL);
    EXPECT_EQ(puzzle->getLengthFault(), RunningPuzzle::LENGTH_FAULT_NONE);
}

TEST_F(DCRunningPuzzleTest, PointsByLengthClearTheLevelWhateverWordsRemain) {
    std::shared_ptr<DCRunningPuzzle> puzzle = started("20250101", 1);
    // Five letters score 5 and three letters score 2, so the total goes 5, 7, 12. The level needs
    // 8 points and clears with the third word, although targets remain.
    EXPECT_EQ(puzzle->checkWord("carps"), RunningPuzzle::SUCC);
    EXPECT_EQ(puzzle->getScore(), 5);
    EXPECT_FALSE(puzzle->isClear());
    EXPECT_EQ(puzzle->checkWord("arc"), RunningPuzzle::SUCC);
    EXPECT_EQ(puzzle->getScore(), 7);
    EXPECT_FALSE(puzzle->isClear());
    EXPECT_EQ(puzzle->checkWord("scrap"), RunningPuzzle::SUCC);
    EXPECT_EQ(puzzle->getScore(), 12);
    EXPECT_TRUE(puzzle->isClear());
    EXPECT_FALSE(puzzle->getUnfoundWords().empty());
    EXPECT_EQ(store()->getDailyChallengeData()->getLevel("20250101"), 2)
        << "the day goes on at its next level";
}

TEST_F(DCRunningPuzzleTest, EachDayKeepsItsOwnProgressAndScore) {
    std::shared_ptr<DCRunningPuzzle> puzzle = started("20250101", 1);
    puzzle->checkWord("carps");
    puzzle->checkWord("arc");
    // The inner start only supplies a target word; the outer puzzle is the one that finds it. This
    // gives the second day progress that must not leak into the first.
    started("20250102", 1)->checkWord(started("20250102", 1)->getTargetWords().front());

    // Starting the same day and level again must bring back the found words in the order they were
    // found, and the score of 5 + 2.
    std::shared_ptr<DCRunningPuzzle> resumed = started("20250101", 1);
    EXPECT_EQ(resumed->getFoundWords(), (std::vector<std::string>{"carps", "arc"}));
    EXPECT_EQ(resumed->getScore(), 7);
    EXPECT_EQ(started("20250101", 2)->getFoundWords().size(), 0u) << "another day level";
    EXPECT_EQ(started("20250102", 1)->getFoundWords().size(), 1u);
}

}  // namespace
