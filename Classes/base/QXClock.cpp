/*
 * Supplies the game's time from the system clock or from one shared atomic value that overrides
 * it, and converts local dates to epoch seconds. parseLocalTime relies on localTime for the
 * conversion, then converts back to check it.
 */
#include "base/QXClock.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

// Lies outside the range of int, so no time given to setFixed can be mistaken for it.
constexpr std::int64_t kNotFixed = std::numeric_limits<std::int64_t>::min();

// Host threads may read the time while the main thread sets it.
std::atomic<std::int64_t>& fixedSeconds() {
    static std::atomic<std::int64_t> value{kNotFixed};
    return value;
}

}  // namespace

int QXClock::now() {
    const std::int64_t fixed = fixedSeconds().load();
    if (fixed != kNotFixed) {
        return static_cast<int>(fixed);
    }
    return static_cast<int>(std::time(nullptr));
}

void QXClock::setFixed(int seconds) {
    fixedSeconds().store(seconds);
}

void QXClock::clearFixed() {
    fixedSeconds().store(kNotFixed);
}

bool QXClock::isFixed() {
    return fixedSeconds().load() != kNotFixed;
}

void QXClock::advance(int seconds) {
    std::int64_t fixed = fixedSeconds().load();
    // A failed exchange reloads `fixed`, so the sum is recomputed from the newest value, and a
    // clearFixed in between ends the loop.
    while (fixed != kNotFixed && !fixedSeconds().compare_exchange_weak(fixed, fixed + seconds)) {
    }
}

bool QXClock::parseLocalTime(const std::string& text, int& seconds) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int consumed = 0;
    // %n is not counted in the result, hence 5. The length of 16 enforces leading zeros:
    // "2024-1-05T03:07" yields five fields but has only 15 characters.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &consumed) != 5 ||
        consumed != static_cast<int>(text.size()) || text.size() != 16) {
        return false;
    }
    const std::int64_t time = localTime(year, month, day, hour, minute);
    if (time == -1 || time < std::numeric_limits<int>::min() ||
        time > std::numeric_limits<int>::max()) {
        return false;
    }
    // Impossible fields (February 30, hour 24) roll over to another time; such input is refused.
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm date{};
    localtime_r(&value, &date);
    // February 30, 2023 comes back as March 2, so tm_mon is 2 where month - 1 is 1.
    if (date.tm_year != year - 1900 || date.tm_mon != month - 1 || date.tm_mday != day ||
        date.tm_hour != hour || date.tm_min != minute) {
        return false;
    }
    seconds = static_cast<int>(time);
    return true;
}

std::int64_t QXClock::localTime(int year, int month, int day, int hour, int minute, int isDst) {
    std::tm date{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_isdst = isDst;
    return static_cast<std::int64_t>(std::mktime(&date));
}
