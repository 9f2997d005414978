/*
 * Checks two look-ups: a daily puzzle row computed from a level, a day count and a row count, and
 * a reward ratio picked from a table parsed from memory. Both are also asked about a table without
 * rows.
 */
#include "table/TableRows.h"

#include <gtest/gtest.h>

#include <memory>

#include "table/CDataTable.h"

// The row is dayLevel + 5 * days - 1, taken modulo rows and kept non-negative: 3 - 225 - 1 = -223
// gives row 7 of 10.
TEST(TableRows, DailyPuzzleRowsRotateAndWrapBeforeTheStart) {
    const struct {
        int dayLevel;
        int days;
        int rows;
        int row;
    } cases[] = {
        {1, 0, 100, 0},    // level 1 on the start date
        {5, 0, 100, 4},    // level 5 on the start date
        {1, 1, 100, 5},    // level 1 the next day
        {1, 20, 100, 0},   // 100 mod 100
        {2, -1, 100, 96},  // 2 - 5 - 1 = -4
        {3, -45, 10, 7},   // -223 wraps many times
        {4, 3, 15, 3},     // 18 mod 15
        {1, 400000000, 7, static_cast<int>((1 + 5LL * 400000000 - 1) % 7)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TableRows::dailyPuzzleRow(c.dayLevel, c.days, c.rows), c.row)
            << c.dayLevel << " " << c.days << " " << c.rows;
    }
    EXPECT_EQ(TableRows::dailyPuzzleRow(1, 0, 0), -1);
}

TEST(TableRows, ChapterRewardAdjustTakesTheFirstBoundNotBelowTheWealth) {
    // Four header lines precede the rows; the second column is the bound, the third the ratio.
    // 2.01 is above bound 2, so bound 5 gives 1.2; 10.5 is above the last bound and keeps that
    // row's 0.8.
    const std::string text = "int\tint\tfloat\n-\n-\n-\n1\t2\t1.5\n2\t5\t1.2\n3\t10\t0.8\n";
    CDataTable table("adjust.txt", nullptr);
    ASSERT_TRUE(table.InitFromMemory(text.data(), static_cast<int>(text.size())));
    const struct {
        float hints;
        float ratio;
    } cases[] = {{0.0f, 1.5f}, {2.0f, 1.5f},  {2.01f, 1.2f}, {5.0f, 1.2f},
                 {9.5f, 0.8f}, {10.0f, 0.8f}, {10.5f, 0.8f}, {1000.0f, 0.8f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TableRows::chapterRewardAdjust(&table, c.hints), c.ratio) << c.hints;
    }
    CDataTable empty("empty.txt", nullptr);
    const std::string none = "int\tint\tfloat\n-\n-\n-\n";
    ASSERT_TRUE(empty.InitFromMemory(none.data(), static_cast<int>(none.size())));
    EXPECT_FLOAT_EQ(TableRows::chapterRewardAdjust(&empty, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(TableRows::chapterRewardAdjust(nullptr, 3.0f), 0.0f);
}
