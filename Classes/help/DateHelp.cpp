#include "help/DateHelp.h"

namespace {

constexpr int kDaysPerWeek = 7;

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The weekday (0 = Sunday) of the 1st of `date`'s month.
int weekdayOfFirst(const std::tm& date) {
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
    lastDay.tm_wday = (weekdayOfFirst(date) + lastDay.tm_mday - 1) % kDaysPerWeek;
    return getWeekOfMonth(lastDay) + 1;
}

int DateHelp::getMonthDiff(const std::tm& a, const std::tm& b) {
    return (b.tm_year - a.tm_year) * 12 + (b.tm_mon - a.tm_mon);
}
