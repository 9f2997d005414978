// The log files' time stamps: UTC marked "Z", local time in the zone in force, both to the
// second, across a day boundary and a daylight-saving change.
#include "host/LogTime.h"

#include <gtest/gtest.h>

#include "support/FixedTimeZone.h"

namespace {

TEST(LogTime, WritesTheSameInstantInUtcAndInTheLocalZone) {
    FixedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    const struct {
        int seconds;
        const char* utc;
        const char* local;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z", "1969-12-31T19:00:00"},
        {1'767'348'005, "2026-01-02T10:00:05Z", "2026-01-02T05:00:05"},
        // Summer time: four hours behind.
        {1'782'993'599, "2026-07-02T11:59:59Z", "2026-07-02T07:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(LogTime::utc(c.seconds), c.utc);
        EXPECT_EQ(LogTime::local(c.seconds), c.local);
    }
}

}  // namespace
