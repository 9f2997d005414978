#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/app/Stage.h"

// Worker threads post functions while the main thread keeps ticking frames: every function
// runs exactly once, on the main thread, never before it was posted.
TEST(ClockThreads, FunctionsPostedFromManyThreadsRunOnceOnTheMainThread) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    eg::Stage& stage = eg::Stage::instance();
    stage.reset();
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;  // only touched by posted functions, on this thread
    bool wrongThread = false;
    std::atomic<int> finished{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                stage.postToMain([&] {
                    wrongThread = wrongThread || std::this_thread::get_id() != mainThread;
                    ++ran;
                });
            }
            ++finished;
        });
    }
    while (finished.load() < kThreads) {
        stage.tick(1.0f / 30.0f);
    }
    for (auto& worker : workers) {
        worker.join();
    }
    stage.tick(1.0f / 30.0f);
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_FALSE(wrongThread);
    stage.reset();
}
