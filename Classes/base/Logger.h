#pragma once

#include <cstdarg>
#include <string>

// A named logger of the game. Messages at or above the logger's minimum level are formatted
// printf-style and handed to the common library's log sink with the logger's tag.
class Logger {
public:
    enum Level { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3 };

    explicit Logger(std::string tag, int minLevel = DEBUG);

    static const char* levelName(int level);

    const std::string& tag() const { return tag_; }
    int minLevel() const { return minLevel_; }
    void setMinLevel(int level) { minLevel_ = level; }

    void log(int level, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void debug(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void info(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void warn(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void error(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    void write(int level, const char* format, va_list args) const;

    std::string tag_;
    int minLevel_;
};
