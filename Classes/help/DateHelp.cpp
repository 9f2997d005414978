/*
 * Works out calendar rows, month and day distances and printable dates from broken-down local
 * times. Row arithmetic derives the weekday of the 1st from the date's own day and weekday, so
 * those two fields must agree; normalise makes them agree.
 */
#include "help/DateHelp.h"

#include "base/QXClock.h"
#include "base/TimeHelper.h"

namespace {

constexpr int kDaysPerWeek = 7;

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The weekday (0 = Sunday) of the 1st of `date`'s month.
int weekdayOfFirst(const std::tm& date) {
    // For Wednesday the 17th the shift is 16 % 7 = 2, which puts the 1st on weekday 3 - 2 = 1, a
    // Monday. Adding a week before the last remainder keeps a negative difference within 0-6.
    const int shift = (date.tm_mday - 1) % kDaysPerWeek;
    return ((date.tm_wday - shift) % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek;
}

}  // namespace

int DateHelp::getDaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    if (month == 2 && isLeapYear(year)) {
        return 29;
    }
    return kDays[month - 1];
}

int DateHelp::getWeekOfMonth(const std::tm& date) {
    return (date.tm_mday + weekdayOfFirst(date) - 1) / kDaysPerWeek;
}

int DateHelp::getWeekNumOfMonth(const std::tm& date) {
    std::tm lastDay = date;
    lastDay.tm_mday = getDaysInMonth(date.tm_year + 1900, date.tm_mon + 1);
    // The weekday has to move with the day, because getWeekOfMonth derives the 1st from the pair.
    // With the 1st on a Friday and 31 days, the last day is (5 + 30) % 7 = 0, in row (31 + 5 - 1)
    // / 7 = 5, so six rows.
    lastDay.tm_wday = (weekdayOfFirst(date) + lastDay.tm_mday - 1) % kDaysPerWeek;
    return getWeekOfMonth(lastDay) + 1;
}

int DateHelp::getMonthDiff(const std::tm& a, const std::tm& b) {
    return (b.tm_year - a.tm_year) * 12 + (b.tm_mon - a.tm_mon);
}

std::tm DateHelp::today() {
    const std::time_t now = QXClock::now();
    std::tm date{};
    localtime_r(&now, &date);
    return date;
}

std::tm DateHelp::normalise(std::tm date) {
    constexpr int kNoon = 12;
    date.tm_hour = kNoon;
    date.tm_min = 0;
    date.tm_sec = 0;
    // A negative flag leaves it to mktime to work out whether daylight saving applies on that
    // date.
    date.tm_isdst = -1;
    std::mktime(&date);
    return date;
}

int DateHelp::getDayDistance(const std::tm& from, const std::tm& to) {
    std::tm a = normalise(from);
    std::tm b = normalise(to);
    return GetLocalTimeDiffDay(static_cast<long>(std::mktime(&a)),
                               static_cast<long>(std::mktime(&b)));
}

std::string DateHelp::format(const std::tm& date, const char* format) {
    char text[64];
    // strftime returns 0 when the text does not fit the buffer, which gives an empty string.
    const std::size_t length = std::strftime(text, sizeof text, format, &date);
    return std::string(text, length);
}
