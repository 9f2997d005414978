#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "common/RotatingFile.h"

// The common library's log sink. Every line reads "LEVEL tag: message" and goes to standard
// error (from a minimum console level on) and, whatever its level, to a size-capped file
// where each line starts with the local date and time to the millisecond, so the lines of
// separate runs can be told apart.
// When the file reaches its cap it is moved aside to "<name>.1" and a fresh file starts, so a
// long session never fills the disk and the latest lines are always kept. Thread-safe: the
// HTTP worker and host threads may log.
class LogLogic {
public:
    enum Level { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3 };

    static constexpr std::uint64_t kDefaultFileCap = 1024 * 1024;

    LogLogic() = default;
    LogLogic(const LogLogic&) = delete;
    LogLogic& operator=(const LogLogic&) = delete;

    // The process-wide sink that the game's loggers write to.
    static LogLogic& shared();

    static const char* levelName(int level);

    void log(int level, const std::string& tag, const std::string& message);

    // Starts writing to `path` (appending); an empty path stops file logging.
    bool setLogFile(const std::string& path, std::uint64_t capBytes = kDefaultFileCap);
    void setConsoleLevel(int level);

    // The file's prefix for a line written now: "YYYY-MM-DD HH:MM:SS.mmm ".
    static std::string timestamp();

private:
    std::mutex mutex_;
    RotatingFile file_;
    int consoleLevel_ = INFO;
};
