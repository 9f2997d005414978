/*
 * Appends text to a file and counts its bytes, so that `append` can notice the cap without asking
 * the file system. `open` takes the count from the file it finds and `append` adds to it; both end
 * in `rotateIfFull`, which renames a full file and starts an empty one.
 */
#include "common/RotatingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace {

std::FILE* openNoFollow(const std::string& path, int mode) {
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

RotatingFile::~RotatingFile() {
    close();
}

bool RotatingFile::open(const std::string& path, std::uint64_t capBytes) {
    close();
    path_ = path;
    cap_ = capBytes;
    if (path.empty()) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    file_ = openNoFollow(path, O_APPEND);
    if (file_ == nullptr) {
        return false;
    }
    written_ = static_cast<std::uint64_t>(std::filesystem::file_size(path, ec));
    rotateIfFull();
    return true;
}

void RotatingFile::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void RotatingFile::append(const std::string& text) {
    if (file_ == nullptr) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
    written_ += text.size();
    rotateIfFull();
}

void RotatingFile::rotateIfFull() {
    // Checked after the write: with a cap of 100, a file at 98 given 5 bytes reaches 103 and is
    // then moved.
    if (written_ < cap_) {
        return;
    }
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    // A failed open leaves `file_` null, which turns later `append` calls into no-ops.
    file_ = openNoFollow(path_, O_TRUNC);
    written_ = 0;
}
