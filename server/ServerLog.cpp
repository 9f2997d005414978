/*
 * Filters messages by a process-wide minimum level and writes the rest to standard error. The
 * level is atomic, so threads may log while it is set.
 */
#include "server/ServerLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

std::atomic<int> minimumLevel{ServerLog::INFO};

// Indexed by the Level value, so the order must follow the enum.
const char* const kLevelNames[] = {"DEBUG", "INFO", "WARN", "ERROR"};

}  // namespace

bool ServerLog::parseLevel(const std::string& name, Level& level) {
    const char* const names[] = {"debug", "info", "warn", "error"};
    for (int n = DEBUG; n <= ERROR; ++n) {
        if (name == names[n]) {
            level = static_cast<Level>(n);
            return true;
        }
    }
    return false;
}

void ServerLog::setLevel(Level level) {
    minimumLevel = level;
}

void ServerLog::log(Level level, const char* format, ...) {
    if (level < minimumLevel) {
        return;
    }
    // Longer messages are cut to 1023 bytes plus the terminator.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // A single call per line keeps lines from different threads from mixing.
    std::fprintf(stderr, "%s %s\n", kLevelNames[level], text);
}

std::string ServerLog::maskPlayer(const std::string& player) {
    return player.substr(0, 4) + "…";
}
