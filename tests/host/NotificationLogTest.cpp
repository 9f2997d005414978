/*
 * Checks that schedules are appended to one text log, with delays in seconds turned into local
 * times, and that a missing directory makes the write fail.
 */
#include "host/NotificationLog.h"

#include <gtest/gtest.h>

#include "support/FixedTimeZone.h"
#include "support/TempDir.h"

using testsupport::readFile;
using testsupport::TempDir;

TEST(NotificationLog, WritesEachScheduleWithItsLocalTimesAndMarksReplacements) {
    FixedTimeZone zone("UTC0");
    TempDir dir("notification-log");
    NotificationLog log(dir.file("notifications.log"));
    const int now = static_cast<int>(FixedTimeZone::localTime(2026, 12, 23, 15, 0));
    // The entries go in latest first and come out by time: 15:00 plus 14400 s gives 19:00, ahead
    // of the next day's 15:00.
    ASSERT_TRUE(log.replace(
        {{86400, "1---Come back!"}, {3600 * 4, "2---Here's a clue!\n'CAT' is a word"}}, now));
    ASSERT_TRUE(log.replace({}, now + 60));
    EXPECT_EQ(readFile(log.path()),
              "# 2026-12-23T15:00:00 schedule replaced: 2 notification(s)\n"
              "2026-12-23T19:00:00\t2---Here's a clue!\\n'CAT' is a word\n"
              "2026-12-24T15:00:00\t1---Come back!\n"
              "# 2026-12-23T15:01:00 schedule replaced: 0 notification(s)\n");
    EXPECT_FALSE(NotificationLog(dir.file("missing/dir/log")).replace({}, now));
}
