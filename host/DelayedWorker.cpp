/*
 * Runs queued jobs in order on one thread, with a single mutex guarding the queue and both flags,
 * and a single condition variable announcing new jobs, finished jobs and the stop.
 */
#include "host/DelayedWorker.h"

DelayedWorker::DelayedWorker() : thread_([this] { loop(); }) {}

DelayedWorker::~DelayedWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void DelayedWorker::post(std::chrono::milliseconds delay, std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({delay, std::move(job)});
    }
    changed_.notify_all();
}

void DelayedWorker::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Also wakes on stopping, because dropped jobs would never leave the queue empty.
    changed_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !busy_); });
}

bool DelayedWorker::isIdle() {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.empty() && !busy_;
}

void DelayedWorker::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        busy_ = true;
        const auto due = std::chrono::steady_clock::now() + jobs_.front().delay;
        // The job stays queued during its delay, and only a stop ends this wait early.
        if (changed_.wait_until(lock, due, [this] { return stopping_; })) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs, so the job itself may call `post`.
        lock.unlock();
        job.run();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}
