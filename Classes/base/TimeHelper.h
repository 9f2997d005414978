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

// The number of local calendar days from `from` to `to`, negative when `to` is on an earlier
// day. Exact for times less than a month apart; callers comparing dates further apart pass two
// times with the same time of day.
int GetLocalTimeDiffDay(long from, long to);
