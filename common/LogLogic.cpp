#include "common/LogLogic.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

// The log is never written through a symbolic link: a link planted in the data directory
// could otherwise make the game append to any file its user may write.
std::FILE* openLogFile(const std::string& path, int mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | mode, 0644);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, mode == O_APPEND ? "a" : "w");
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

}  // namespace

LogLogic::~LogLogic() {
    closeFile();
}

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
    if (file_ != nullptr) {
        const std::string stamped = timestamp() + line;
        std::fputs(stamped.c_str(), file_);
        std::fflush(file_);
        written_ += stamped.size();
        rotateIfFull();
    }
}

bool LogLogic::setLogFile(const std::string& path, std::uint64_t capBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    closeFile();
    path_ = path;
    cap_ = capBytes;
    if (path.empty()) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    file_ = openLogFile(path, O_APPEND);
    if (file_ == nullptr) {
        std::fprintf(stderr, "ERROR log: cannot open log file %s\n", path.c_str());
        return false;
    }
    written_ = static_cast<std::uint64_t>(std::filesystem::file_size(path, ec));
    rotateIfFull();
    return true;
}

void LogLogic::setConsoleLevel(int level) {
    std::lock_guard<std::mutex> lock(mutex_);
    consoleLevel_ = level;
}

void LogLogic::rotateIfFull() {
    if (written_ < cap_) {
        return;
    }
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    file_ = openLogFile(path_, O_TRUNC);
    written_ = 0;
}

void LogLogic::closeFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}
