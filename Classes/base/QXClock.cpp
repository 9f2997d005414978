#include "base/QXClock.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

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
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &consumed) != 5 ||
        consumed != static_cast<int>(text.size()) || text.size() != 16) {
        return false;
    }
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_isdst = -1;
    const std::time_t time = std::mktime(&date);
    // mktime normalises impossible fields (February 30, hour 24); such input is refused.
    if (time == static_cast<std::time_t>(-1) || date.tm_year != year - 1900 ||
        date.tm_mon != month - 1 || date.tm_mday != day || date.tm_hour != hour ||
        date.tm_min != minute || time < std::numeric_limits<int>::min() ||
        time > std::numeric_limits<int>::max()) {
        return false;
    }
    seconds = static_cast<int>(time);
    return true;
}
