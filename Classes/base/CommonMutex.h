#pragma once

#include <mutex>

// The lock of the game's few cross-thread queues. It can be held with std::lock_guard.
class CommonMutex {
public:
    CommonMutex() = default;
    CommonMutex(const CommonMutex&) = delete;
    CommonMutex& operator=(const CommonMutex&) = delete;

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};
