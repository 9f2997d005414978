#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "base/QXClock.h"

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

    // Seconds since the epoch of a local wall-clock time in the zone now set (see
    // QXClock::localTime).
    static long localTime(int year, int month, int day, int hour, int minute, int isDst = -1) {
        return static_cast<long>(QXClock::localTime(year, month, day, hour, minute, isDst));
    }

private:
    std::optional<std::string> saved_;
};
