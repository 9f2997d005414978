#include <gtest/gtest.h>

#include <ctime>

#include "help/DateHelp.h"

namespace {

// A date of the proleptic Gregorian calendar with its weekday, computed without the C
// library's time zone.
std::tm date(int year, int month, int day) {
    // Zeller-style weekday (Sakamoto's method), 0 = Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = month < 3 ? year - 1 : year;
    std::tm result{};
    result.tm_year = year - 1900;
    result.tm_mon = month - 1;
    result.tm_mday = day;
    result.tm_wday = (y + y / 4 - y / 100 + y / 400 + offsets[month - 1] + day) % 7;
    return result;
}

TEST(DateHelp, DaysInMonth) {
    const struct {
        int year;
        int month;
        int days;
    } cases[] = {
        {2024, 2, 29}, {2023, 2, 28},  {2100, 2, 28},  {2000, 2, 29},  {1900, 2, 28}, {2023, 1, 31},
        {2023, 3, 31}, {2023, 4, 30},  {2023, 5, 31},  {2023, 6, 30},  {2023, 7, 31}, {2023, 8, 31},
        {2023, 9, 30}, {2023, 10, 31}, {2023, 11, 30}, {2023, 12, 31}, {2023, 0, 0},  {2023, 13, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateHelp::getDaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

TEST(DateHelp, WeekRowOfADate) {
    const struct {
        int year, month, day;
        int row;
    } cases[] = {
        {2024, 6, 1, 0},   // a Saturday 1st
        {2024, 6, 2, 1},   // the next day starts row 1
        {2024, 6, 30, 5},  // the month needs six rows
        {2024, 9, 1, 0},   // a Sunday 1st
        {2024, 9, 7, 0},  {2024, 9, 8, 1}, {2024, 9, 30, 4}, {2015, 2, 28, 3}, {2024, 12, 31, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateHelp::getWeekOfMonth(date(c.year, c.month, c.day)), c.row)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DateHelp, WeekRowsOfAMonth) {
    const struct {
        int year, month;
        int rows;
    } cases[] = {
        {2015, 2, 4},  // 28 days from a Sunday
        {2022, 1, 6},  // 31 days from a Saturday
        {2024, 6, 6},  // 30 days from a Saturday
        {2024, 9, 5},  // 30 days from a Sunday
        {2024, 2, 5},  // 29 days from a Thursday
        {2026, 2, 4},  // 28 days from a Sunday
    };
    for (const auto& c : cases) {
        // Any day of the month gives the month's row count.
        for (int day : {1, 15, DateHelp::getDaysInMonth(c.year, c.month)}) {
            EXPECT_EQ(DateHelp::getWeekNumOfMonth(date(c.year, c.month, day)), c.rows)
                << c.year << "-" << c.month << "-" << day;
        }
    }
}

TEST(DateHelp, MonthDifference) {
    const struct {
        std::tm a;
        std::tm b;
        int months;
    } cases[] = {
        {date(2024, 5, 31), date(2024, 5, 1), 0},  {date(2024, 5, 1), date(2024, 6, 30), 1},
        {date(2024, 11, 15), date(2025, 2, 1), 3}, {date(2025, 2, 1), date(2024, 11, 15), -3},
        {date(2019, 1, 1), date(2024, 12, 1), 71},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateHelp::getMonthDiff(c.a, c.b), c.months);
    }
}

}  // namespace
