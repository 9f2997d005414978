#pragma once

#include <ctime>
#include <string>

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

    // Today's local date by the game clock.
    static std::tm today();
    // `date` with its fields brought into range by the C library (the 32nd of a month is the
    // 1st of the next) and its weekday set; the time of day becomes noon, so that no
    // daylight-saving change moves it to another date.
    static std::tm normalise(std::tm date);
    // Local calendar days from `from` to `to`, positive when `to` is later.
    static int getDayDistance(const std::tm& from, const std::tm& to);
    // `date` written with the C library's strftime `format` (month and weekday names in
    // English).
    static std::string format(const std::tm& date, const char* format);
};
