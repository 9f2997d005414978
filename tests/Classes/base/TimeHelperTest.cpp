/*
 * Checks countdown labels, UTC date strings, local day differences and the clock that tests can
 * freeze. Expected times are written as local wall-clock times and turned into seconds by at(),
 * which depends on the time zone in force. A test therefore picks its zone before it builds its
 * table of cases. The clock tests build on the zone fixture and release the frozen clock after
 * each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <memory>

#include "base/QXClock.h"
#include "base/TimeHelper.h"
#include "support/FixedTimeZone.h"

namespace {

// New York: five hours behind UTC in winter, with daylight saving time.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
// Berlin: one hour ahead of UTC in winter; summer time from the last Sunday of March (02:00)
// to the last Sunday of October (03:00).
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// Tokyo: nine hours ahead of UTC, no daylight saving time.
constexpr const char* kTokyo = "JST-9";

// Call this after the zone is set: the same arguments give different seconds in Tokyo and in New
// York.
long at(int year, int month, int day, int hour, int minute, int isDst = -1) {
    return FixedTimeZone::localTime(year, month, day, hour, minute, isDst);
}

// Hours appear from 3600 seconds on and days from 86400, so 90061 = 86400 + 3600 + 60 + 1 becomes
// "1D 01:01:01". Negative input counts as zero. INT_MAX is 24855 days plus 11647 seconds, which is
// 03:14:07.
TEST(SecondsToTimeString, CountdownLabels) {
    const struct {
        int seconds;
        const char* label;
    } cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {60, "01:00"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {3661, "01:01:01"},
        {86399, "23:59:59"},
        {86400, "1D 00:00:00"},
        {90061, "1D 01:01:01"},
        {10 * 86400 + 59, "10D 00:00:59"},
        {-5, "00:00"},
        {INT_MIN, "00:00"},
        {INT_MAX, "24855D 03:14:07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SecondsToTimeString(c.seconds), c.label) << c.seconds;
    }
}

// Keeps the chosen zone alive for the length of a test and destroys it in TearDown, also when the
// test stops early on a failed assertion.
class TimeZoneTest : public ::testing::Test {
protected:
    // Meant for one call per test, since a second would construct the new zone before destroying
    // the old one.
    void zone(const char* name) { zone_ = std::make_unique<FixedTimeZone>(name); }
    void TearDown() override { zone_.reset(); }

private:
    std::unique_ptr<FixedTimeZone> zone_;
};

TEST_F(TimeZoneTest, DateStringIsTheUtcDate) {
    // Tokyo makes the local and the UTC date differ until 09:00 local time, so a result built from
    // local time would fail: 08:59 on May 2 is 23:59 UTC on May 1.
    zone(kTokyo);
    const struct {
        long time;
        const char* date;
    } cases[] = {
        {0, "19700101"},
        {951782400, "20000229"},             // 2000-02-29 00:00 UTC
        {at(2024, 5, 2, 1, 0), "20240501"},  // 2024-05-01 16:00 UTC
        {at(2024, 5, 2, 9, 0), "20240502"},  // midnight UTC
        {at(2024, 5, 2, 8, 59), "20240501"},
        {at(2025, 1, 1, 8, 0), "20241231"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GenerateDateStrByTime(c.time), c.date) << c.time;
    }
}

// The result is the difference between two calendar dates and not elapsed time divided by 86400.
// From 23:00 to 01:00 only two hours pass, yet the answer is 1, and swapping the times flips the
// sign. On 2024-03-10 the clocks skip an hour, so 00:30 to 00:30 is 82800 seconds, which a plain
// division would round down to 0.
TEST_F(TimeZoneTest, LocalDayDifferenceCountsLocalMidnights) {
    zone(kNewYork);
    const struct {
        const char* what;
        long from;
        long to;
        int days;
    } cases[] = {
        {"late evening to early next morning", at(2024, 5, 1, 23, 0), at(2024, 5, 2, 1, 0), 1},
        {"early morning to late previous evening", at(2024, 5, 2, 1, 0), at(2024, 5, 1, 23, 0), -1},
        {"within one day", at(2024, 5, 1, 0, 0), at(2024, 5, 1, 23, 59), 0},
        {"within one day backwards", at(2024, 5, 1, 23, 59), at(2024, 5, 1, 0, 0), 0},
        {"same moment", at(2024, 5, 1, 12, 0), at(2024, 5, 1, 12, 0), 0},
        {"exactly one day", at(2024, 5, 1, 0, 0), at(2024, 5, 2, 0, 0), 1},
        {"exactly one day backwards", at(2024, 5, 2, 0, 0), at(2024, 5, 1, 0, 0), -1},
        {"exactly five days at noon", at(2024, 5, 1, 12, 0), at(2024, 5, 6, 12, 0), 5},
        {"over a month end", at(2024, 4, 30, 10, 0), at(2024, 5, 1, 9, 0), 1},
        {"over a year end", at(2024, 12, 31, 23, 30), at(2025, 1, 1, 0, 30), 1},
        {"one day and a half over two midnights", at(2024, 5, 1, 23, 0), at(2024, 5, 3, 0, 30), 2},
        {"one day and a half backwards", at(2024, 5, 3, 0, 30), at(2024, 5, 1, 23, 0), -2},
        {"a 23-hour day when the clocks go forward", at(2024, 3, 10, 0, 30), at(2024, 3, 11, 0, 30),
         1},
        {"the 23-hour day backwards", at(2024, 3, 11, 0, 30), at(2024, 3, 10, 0, 30), -1},
        {"a 25-hour day when the clocks go back", at(2024, 11, 2, 23, 30), at(2024, 11, 3, 23, 30),
         1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetLocalTimeDiffDay(c.from, c.to), c.days) << c.what;
    }
}

// Only 47 hours pass from 23:30 on March 30 to 23:30 on April 1, and the result must still be 2.
// The long spans check the calendar arithmetic: March 1 to November 1 is 245 days, and 38 years
// give 38 * 365 + 10 = 13880.
TEST_F(TimeZoneTest, LocalDayDifferenceCountsDatesAcrossBothClockChanges) {
    zone(kBerlin);
    const struct {
        const char* what;
        long from;
        long to;
        int days;
    } cases[] = {
        // The night of 2024-03-31 has 23 hours, so 48 hours from late evening end one date
        // short of two days on the clock; the dates are still two apart.
        {"over the spring change, late evening", at(2024, 3, 30, 23, 30), at(2024, 4, 1, 23, 30),
         2},
        {"over the spring change backwards", at(2024, 4, 1, 23, 30), at(2024, 3, 30, 23, 30), -2},
        {"the spring change's own day", at(2024, 3, 31, 0, 30), at(2024, 3, 31, 23, 30), 0},
        {"the night into the spring change", at(2024, 3, 30, 23, 59), at(2024, 3, 31, 3, 0), 1},
        // The night of 2024-10-27 has 25 hours.
        {"over the autumn change, just after midnight", at(2024, 10, 26, 0, 30),
         at(2024, 10, 28, 0, 30), 2},
        {"over the autumn change backwards", at(2024, 10, 28, 0, 30), at(2024, 10, 26, 0, 30), -2},
        {"the autumn change's own day", at(2024, 10, 27, 0, 5), at(2024, 10, 27, 23, 55), 0},
        {"a whole summer", at(2024, 3, 1, 23, 30), at(2024, 11, 1, 0, 30), 245},
        {"a leap year", at(2024, 1, 1, 12, 0), at(2025, 1, 1, 12, 0), 366},
        {"a common year", at(2025, 1, 1, 23, 59), at(2026, 1, 1, 0, 0), 365},
        {"38 years with ten leap days", at(2000, 1, 1, 12, 0), at(2038, 1, 1, 12, 0), 13880},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetLocalTimeDiffDay(c.from, c.to), c.days) << c.what;
    }
}

TEST_F(TimeZoneTest, LocalDayDifferenceUsesTheLocalCalendar) {
    // 23:00 and 01:00 in Tokyo fall on the same UTC day but on two local days.
    zone(kTokyo);
    // These are 14:00 and 16:00 UTC on May 1, so counting UTC days would give 0.
    EXPECT_EQ(GetLocalTimeDiffDay(at(2024, 5, 1, 23, 0), at(2024, 5, 2, 1, 0)), 1);
    // 08:00 and 10:00 in Tokyo are one local day but two UTC days.
    EXPECT_EQ(GetLocalTimeDiffDay(at(2024, 5, 2, 8, 0), at(2024, 5, 2, 10, 0)), 0);
}

class SchedulerTest : public TimeZoneTest {
protected:
    // The fixed time is static state of QXClock, so leaving it set would freeze the clock for
    // later tests.
    void TearDown() override {
        QXClock::clearFixed();
        TimeZoneTest::TearDown();
    }
};

TEST_F(SchedulerTest, FixedClockOverridesTheSystemTime) {
    QXClock::setFixed(1700000000);
    EXPECT_TRUE(QXClock::isFixed());
    EXPECT_EQ(QXGetCurrentSeconds(), 1700000000);
    QXClock::advance(86400);
    EXPECT_EQ(QXGetCurrentSeconds(), 1700086400);

    QXClock::clearFixed();
    EXPECT_FALSE(QXClock::isFixed());
    // The system time is read first, so now can't be smaller unless the clock is set back; five
    // seconds allow for a slow machine.
    const long before = static_cast<long>(std::time(nullptr));
    const long now = QXGetCurrentSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
    // Advancing a clock that isn't fixed must not fix it.
    QXClock::advance(1000);
    EXPECT_FALSE(QXClock::isFixed());
}

TEST_F(SchedulerTest, ParsesLocalTimesOfTheCommandLineForm) {
    zone(kNewYork);
    int seconds = 0;
    ASSERT_TRUE(QXClock::parseLocalTime("2024-03-10T12:30", seconds));
    EXPECT_EQ(seconds, at(2024, 3, 10, 12, 30));
    ASSERT_TRUE(QXClock::parseLocalTime("2024-02-29T00:00", seconds));
    EXPECT_EQ(seconds, at(2024, 2, 29, 0, 0));
    EXPECT_EQ(GenerateDateStrByTime(seconds), "20240229");  // 05:00 UTC

    // The form must match in full, with nothing missing or trailing, and the date and time must
    // really exist in the zone. 2023-02-29 and 24:00 are therefore refused and not carried over
    // into the next day.
    const char* rejected[] = {
        "",
        "2024-03-10",
        "2024-03-10 12:30",
        "2024-03-10T12:30:00",
        "2024-03-10T12:30x",
        "2023-02-29T00:00",
        "2024-13-01T00:00",
        "2024-04-31T00:00",
        "2024-03-10T24:00",
        "2024-03-10T12:60",
        "2024-03-10T02:30",  // skipped when the clocks go forward
        "2040-01-01T00:00",  // beyond 32-bit seconds
    };
    for (const char* text : rejected) {
        // The marker value 7 shows that a failed parse leaves the caller's variable untouched.
        seconds = 7;
        EXPECT_FALSE(QXClock::parseLocalTime(text, seconds)) << text;
        EXPECT_EQ(seconds, 7) << text;
    }
}

}  // namespace
