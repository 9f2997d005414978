#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Sets the process time zone for the lifetime of the object and restores the previous one.
// POSIX zone strings ("EST5EDT,M3.2.0,M11.1.0") need no zone database.
class FixedTimeZone {
public:
    explicit FixedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~FixedTimeZone() {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    FixedTimeZone(const FixedTimeZone&) = delete;
    FixedTimeZone& operator=(const FixedTimeZone&) = delete;

    // Seconds since the epoch of a local wall-clock time in the current zone. `isDst` -1 lets
    // the zone decide; 0 or 1 forces the flag, as the game does when it moves the current time
    // of day to another date.
    static long localTime(int year, int month, int day, int hour, int minute, int isDst = -1) {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = hour;
        date.tm_min = minute;
        date.tm_isdst = isDst;
        return static_cast<long>(std::mktime(&date));
    }

private:
    std::optional<std::string> saved_;
};
