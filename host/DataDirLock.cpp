#include "host/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool DataDirLock::acquire(const std::string& dataDir, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(dataDir, failure);
    const std::string path = (std::filesystem::path(dataDir) / FILE_NAME).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A directory nobody may write to cannot lose saves to a second game; the game runs
        // on it (its store falls back to memory and says so).
        return true;
    }
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        ::close(fd);
        error = cause == EWOULDBLOCK
                    ? "another Wordloom is already running on the data directory " + dataDir
                    : "cannot lock " + path + ": " + std::strerror(cause);
        return false;
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
    return true;
}
