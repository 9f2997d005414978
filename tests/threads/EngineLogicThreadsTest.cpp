#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/EngineLogic.h"

// Host threads queue functions while the main thread runs frames: all of them run, each
// once, and only on the main thread.
TEST(EngineLogicThreads, FunctionsFromManyThreadsRunOnceOnTheMainThread) {
    constexpr int kThreads = 6;
    constexpr int kPerThread = 300;
    EngineLogic engine;
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;  // only touched by queued functions, on this thread
    bool wrongThread = false;
    std::atomic<int> finished{0};

    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                engine.run([&] {
                    wrongThread = wrongThread || std::this_thread::get_id() != mainThread;
                    ++ran;
                });
            }
            ++finished;
        });
    }
    while (finished < kThreads) {
        engine.update(0.0f);
    }
    for (auto& host : hosts) {
        host.join();
    }
    engine.update(0.0f);
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_FALSE(wrongThread);
}
