#pragma once

#include <ctime>

// Month-calendar arithmetic for the daily-challenge calendar. A date is a broken-down local
// time (`std::tm`: years since 1900, month 0-11, day of month, weekday 0 = Sunday); weeks
// start on Sunday.
class DateHelp {
public:
    // Days in `month` (1-12) of `year`, with the Gregorian leap-year rule; 0 for a month
    // outside 1-12.
    static int getDaysInMonth(int year, int month);

    // The 0-based row of `date` in its month's calendar (0 for the week holding the 1st).
    static int getWeekOfMonth(const std::tm& date);

    // The number of week rows `date`'s month needs (4 to 6).
    static int getWeekNumOfMonth(const std::tm& date);

    // Months from `a` to `b`: 12 × year difference + month difference.
    static int getMonthDiff(const std::tm& a, const std::tm& b);
};
