/*
 * Both stamps share one formatter, where a single flag picks the conversion and the pattern
 * together, so the "Z" appears on UTC times only.
 */
#include "host/LogTime.h"

#include <ctime>

std::string LogTime::utc(int seconds) {
    return format(seconds, true);
}

std::string LogTime::local(int seconds) {
    return format(seconds, false);
}

std::string LogTime::format(int seconds, bool inUtc) {
    const std::time_t t = seconds;
    std::tm parts{};
    if (inUtc) {
        gmtime_r(&t, &parts);
    } else {
        localtime_r(&t, &parts);
    }
    char text[32];
    std::strftime(text, sizeof text, inUtc ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}
