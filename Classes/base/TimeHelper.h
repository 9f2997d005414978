#pragma once

#include <string>

// Time and calendar-day helpers for labels, day keys and once-a-day rules. Times are seconds
// since the epoch.

// The current time in seconds; honours a fixed clock (QXClock).
int QXGetCurrentSeconds();

// A countdown label: "%dD %02d:%02d:%02d" from one day on, "%02d:%02d:%02d" from one hour on,
// else "%02d:%02d". Negative values count as zero.
std::string SecondsToTimeString(int seconds);

// The UTC calendar date of `time` as "%04d%02d%02d".
std::string GenerateDateStrByTime(long time);

// The number of local calendar days from `from`'s date to `to`'s date, negative when `to` is
// on an earlier day: 0 on the same date, 1 on the next date whatever the hours.
int GetLocalTimeDiffDay(long from, long to);
