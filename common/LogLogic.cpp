#include "common/LogLogic.h"

#include <fcntl.h>
#include <unistd.h>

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
        std::fputs(line.c_str(), file_);
        std::fflush(file_);
        written_ += line.size();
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
