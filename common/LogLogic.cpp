/*
 * Formats each message into one complete line, then writes it to standard error and the file while
 * holding one mutex, so lines from different threads do not mix. The same mutex covers changes to
 * the file and the console level.
 */
#include "common/LogLogic.h"

#include <chrono>
#include <cstdio>
#include <ctime>

LogLogic& LogLogic::shared() {
    static LogLogic instance;
    return instance;
}

const char* LogLogic::levelName(int level) {
    switch (level) {
        case DEBUG:
            return "DEBUG";
        case INFO:
            return "INFO";
        case WARN:
            return "WARN";
        default:
            return "ERROR";
    }
}

std::string LogLogic::timestamp() {
    using std::chrono::system_clock;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // strftime leaves 19 characters, so the milliseconds overwrite its terminator: 7 ms is added
    // as ".007 ".
    std::snprintf(text + length, sizeof text - length, ".%03d ", static_cast<int>(millis));
    return text;
}

void LogLogic::log(int level, const std::string& tag, const std::string& message) {
    std::string line = levelName(level);
    line += ' ';
    line += tag;
    line += ": ";
    line += message;
    line += '\n';

    std::lock_guard<std::mutex> lock(mutex_);
    if (level >= consoleLevel_) {
        std::fputs(line.c_str(), stderr);
    }
    if (file_.isOpen()) {
        // The time is taken under the lock, so stamps follow the order of the lines.
        file_.append(timestamp() + line);
    }
}

bool LogLogic::setLogFile(const std::string& path, std::uint64_t capBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_.open(path, capBytes)) {
        // Printed directly, because log would lock mutex_ again and this thread already holds it.
        std::fprintf(stderr, "ERROR log: cannot open log file %s\n", path.c_str());
        return false;
    }
    return true;
}

void LogLogic::setConsoleLevel(int level) {
    std::lock_guard<std::mutex> lock(mutex_);
    consoleLevel_ = level;
}
