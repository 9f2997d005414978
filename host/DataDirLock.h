#pragma once

#include <string>

// Keeps one game process per data directory: two processes saving into the same store lose
// each other's updates. The lock is an advisory exclusive lock on a small file in the
// directory, held for the life of the object; the system drops it when the process ends, so a
// killed game never leaves a stale lock behind.
class DataDirLock {
public:
    static constexpr const char* FILE_NAME = "wordloom.lock";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock, creating the directory when needed; false with the reason when another
    // process holds it or the file cannot be opened. A directory that cannot be written to
    // needs no lock: the call succeeds without one.
    bool acquire(const std::string& dataDir, std::string& error);

private:
    int fd_ = -1;
};
