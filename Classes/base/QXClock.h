#pragma once

#include <cstdint>
#include <string>

// The game's wall clock. It reads the system time unless a fixed time was set: tests and
// headless runs fix it (the host's --now) so that day keys, once-a-day rules and countdowns
// come out the same on every run. A fixed clock only moves when told to.
class QXClock {
public:
    // Seconds since the epoch: the fixed time when one is set, else the system time.
    static int now();

    static void setFixed(int seconds);
    static void clearFixed();
    static bool isFixed();

    // Moves a fixed clock on by `seconds`; the system clock is left alone.
    static void advance(int seconds);

    // Reads "YYYY-MM-DDTHH:MM" as a local time. False for anything else, for a date or time of
    // day that does not exist, and for times outside the 32-bit range.
    static bool parseLocalTime(const std::string& text, int& seconds);

    // Seconds since the epoch of a local wall-clock time in the process's time zone (month
    // 1-12). Fields out of range roll over, as mktime does. `isDst` -1 lets the zone decide;
    // 0 or 1 forces the flag, as when the current time of day is moved to another date.
    static std::int64_t localTime(int year, int month, int day, int hour, int minute,
                                  int isDst = -1);
};
