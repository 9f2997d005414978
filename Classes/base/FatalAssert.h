#pragma once

#include <string>

// A broken programming assumption ends the process: the source position (the path below the
// source root without its extension, e.g. "Classes/game/RunningPuzzle", and the line) is
// logged with "%s:%d", then the offending argument when there is one, then "Error: " and the
// fixed message; then the process aborts. Content errors that shipped files must never
// contain use the same path.

// Trims a compiler file name to the position form, e.g. ".../Classes/game/RunningPuzzle.cpp"
// becomes "Classes/game/RunningPuzzle".
std::string fatalSourcePosition(const char* file);

[[noreturn]] void fatalAssert(const char* file, int line, const char* message);
[[noreturn]] void fatalAssert(const char* file, int line, const char* argName,
                              const std::string& argValue, const char* message);

// QX_FATAL("message") or QX_FATAL_ARG("szName", name, "message").
#define QX_FATAL(message) ::fatalAssert(__FILE__, __LINE__, message)
#define QX_FATAL_ARG(argName, argValue, message) \
    ::fatalAssert(__FILE__, __LINE__, argName, argValue, message)

// Checks a condition and fails with the message when it does not hold.
#define QX_ASSERT(condition, message) \
    do {                              \
        if (!(condition)) {           \
            QX_FATAL(message);        \
        }                             \
    } while (false)
