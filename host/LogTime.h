#pragma once

#include <string>

// The time stamps the host's own log files write: ISO 8601 to the second, either in UTC
// (marked "Z", for records read on other machines) or in the player's local time (for
// files a person reads on this one).
class LogTime {
public:
    // "2026-01-20T21:00:05Z"
    static std::string utc(int seconds);
    // "2026-01-20T22:00:05" in the local time zone.
    static std::string local(int seconds);

private:
    static std::string format(int seconds, bool inUtc);
};
