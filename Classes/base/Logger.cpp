/*
 * Filters messages by level, formats them and hands them to the shared log with the logger's tag.
 * The public methods all end in write, which does the work.
 */
#include "base/Logger.h"

#include <cstdio>

#include "common/LogLogic.h"

namespace {
constexpr std::size_t kBufferSize = 16 * 1024;
}

Logger::Logger(std::string tag, int minLevel) : tag_(std::move(tag)), minLevel_(minLevel) {}

const char* Logger::levelName(int level) {
    return LogLogic::levelName(level);
}

void Logger::write(int level, const char* format, va_list args) const {
    // With a minimum of WARN (2), an INFO (1) message stops here, before any formatting cost.
    if (level < minLevel_) {
        return;
    }
    char buffer[kBufferSize];
    // vsnprintf cuts longer text to 16383 characters plus the terminating zero.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    LogLogic::shared().log(level, tag_, buffer);
}

// A macro, because va_start has to run inside the variadic function itself.
#define WORDLOOM_LOGGER_FORWARD(LEVEL) \
    va_list args;                      \
    va_start(args, format);            \
    write(LEVEL, format, args);        \
    va_end(args)

void Logger::log(int level, const char* format, ...) const {
    WORDLOOM_LOGGER_FORWARD(level);
}
void Logger::debug(const char* format, ...) const {
    WORDLOOM_LOGGER_FORWARD(DEBUG);
}
void Logger::info(const char* format, ...) const {
    WORDLOOM_LOGGER_FORWARD(INFO);
}
void Logger::warn(const char* format, ...) const {
    WORDLOOM_LOGGER_FORWARD(WARN);
}
void Logger::error(const char* format, ...) const {
    WORDLOOM_LOGGER_FORWARD(ERROR);
}
