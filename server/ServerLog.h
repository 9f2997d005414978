#pragma once

#include <string>

// The server's log: one line per message on standard error, "LEVEL message", below the chosen
// level dropped. Messages name routes, sizes and error codes; they never carry a message's
// plain text, a player's records or a key.
class ServerLog {
public:
    enum Level { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3 };

    // "debug", "info", "warn" or "error"; false for anything else.
    static bool parseLevel(const std::string& name, Level& level);
    static void setLevel(Level level);

    static void log(Level level, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The first characters of a player id, enough to follow one player through the log.
    static std::string maskPlayer(const std::string& player);
};
