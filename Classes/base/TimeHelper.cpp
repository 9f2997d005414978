#include "base/TimeHelper.h"

#include <ctime>

#include "base/QXClock.h"
#include "base/StringHelper.h"

namespace {

// The day number of the local date of `time`: consecutive dates have consecutive numbers
// (days since 1970-01-01 in the proleptic Gregorian calendar).
long localDayNumber(long time) {
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm date{};
    localtime_r(&value, &date);
    // Years counted from March, so that the leap day ends a year.
    const long month = date.tm_mon + 1;
    const long year = date.tm_year + 1900L - (month <= 2 ? 1 : 0);
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + date.tm_mday - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr long kDaysFromEraStartTo1970 = 719468;
    return era * 146097 + dayOfEra - kDaysFromEraStartTo1970;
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
    // Counted on the two local dates, not in elapsed seconds: a day of 23 or 25 hours around
    // a daylight-saving change is still one day.
    return static_cast<int>(localDayNumber(to) - localDayNumber(from));
}
