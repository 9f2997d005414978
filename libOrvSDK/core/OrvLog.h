#pragma once

#include <functional>

// The SDK's printf-style log. Levels 0 and 1 go to standard output; level 2 and above go to
// standard error, or to the sink installed with OrvRedirectLog (which a host may widen to
// every level, so that its own log decides what reaches the console). Every text is also
// handed to the host log when the host installed one.
using OrvLogSink = std::function<void(int level, const char* text)>;

void OrvLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Installs (or, with an empty function, removes) the sink for `fromLevel` and above; the
// levels below it keep going to standard output.
void OrvRedirectLog(OrvLogSink sink, int fromLevel = 2);

// Installs (or removes) the host log that receives every text.
void OrvSetHostLog(OrvLogSink hostLog);
