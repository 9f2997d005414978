#pragma once

#include <functional>
#include <string>

namespace eg {

// The engine's own log. The engine cannot see the game's logger, so the host installs a sink
// that forwards lines to it; without one, lines go to standard error. Levels match the game's:
// 0 debug, 1 info, 2 warn, 3 error. Non-fatal engine assertions ("Invalid parameters.") are
// errors logged through `assertion`.
class Diag {
public:
    enum Level { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3 };
    using Sink = std::function<void(int level, const std::string& message)>;

    static void setSink(Sink sink);
    static void log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void assertion(const char* message);
};

}  // namespace eg
