#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A thread of its own that runs jobs one after another, each after its own delay, the way a
// remote service answers a little later and on its own thread. Destroying it stops at once:
// jobs still waiting are dropped, a running job is finished first.
class DelayedWorker {
public:
    DelayedWorker();
    ~DelayedWorker();
    DelayedWorker(const DelayedWorker&) = delete;
    DelayedWorker& operator=(const DelayedWorker&) = delete;

    // Queues `job` to run `delay` after the previous job has run (or now, when idle).
    void post(std::chrono::milliseconds delay, std::function<void()> job);
    // Blocks until every job queued so far has run.
    void waitUntilIdle();
    // No job is waiting or running.
    bool isIdle();

private:
    struct Job {
        std::chrono::milliseconds delay;
        std::function<void()> run;
    };

    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
