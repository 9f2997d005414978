#include "base/TimeHelper.h"

#include <ctime>

#include "base/QXClock.h"
#include "base/StringHelper.h"

namespace {

constexpr long kSecondsPerDay = 86400;

int localDayOfMonth(long time) {
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm date{};
    localtime_r(&value, &date);
    return date.tm_mday;
}

}  // namespace

int QXGetCurrentSeconds() {
    return QXClock::now();
}

std::string SecondsToTimeString(int seconds) {
    const int s = seconds < 0 ? 0 : seconds;
    const int days = s / 86400;
    const int hours = s / 3600 % 24;
    const int minutes = s / 60 % 60;
    const int secs = s % 60;
    if (days >= 1) {
        return FormatStr("%dD %02d:%02d:%02d", days, hours, minutes, secs);
    }
    if (hours >= 1) {
        return FormatStr("%02d:%02d:%02d", hours, minutes, secs);
    }
    return FormatStr("%02d:%02d", minutes, secs);
}

std::string GenerateDateStrByTime(long time) {
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm date{};
    gmtime_r(&value, &date);
    return FormatStr("%04d%02d%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

int GetLocalTimeDiffDay(long from, long to) {
    // Whole days between the two times, truncated toward zero.
    const long whole = (to - from) / kSecondsPerDay;
    // Stepping that many days from `from` lands on the day of `to`: done.
    const long stepped = from + whole * kSecondsPerDay;
    if (localDayOfMonth(stepped) == localDayOfMonth(to)) {
        return static_cast<int>(whole);
    }
    // Otherwise the remainder crosses one more midnight, forwards or backwards.
    return static_cast<int>(stepped < to ? whole + 1 : whole - 1);
}
