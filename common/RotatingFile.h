#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// An append-only text file capped in size: once it reaches its cap it is moved aside to
// "<name>.1" (replacing an older one) and a fresh file starts, so it never fills the disk and
// the latest lines are always kept. It is never opened through a symbolic link, so a link
// planted in the data directory cannot make the game append to another file. Not locked: the
// owner serialises its calls.
class RotatingFile {
public:
    RotatingFile() = default;
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // Starts appending to `path` (its folder is made when missing); false when it cannot be
    // opened. An empty path closes the file.
    bool open(const std::string& path, std::uint64_t capBytes);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    // Appends `text` and hands it to the system, then moves the file aside when it is full.
    void append(const std::string& text);

private:
    void rotateIfFull();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::uint64_t cap_ = 0;
    std::uint64_t written_ = 0;
};
