#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/QXCustomMessage.h"
#include "base/QXGameMessages.h"
#include "common/LogLogic.h"

namespace {

constexpr int kProducers = 6;
constexpr int kPerProducer = 400;

class QuietLog : public ::testing::Test {
protected:
    void SetUp() override { LogLogic::shared().setConsoleLevel(LogLogic::ERROR + 1); }
    void TearDown() override { LogLogic::shared().setConsoleLevel(LogLogic::INFO); }
};

using QXGameMessagesThreads = QuietLog;

}  // namespace

// Producers add while the main thread keeps handling frames: every message is handled
// exactly once, on the handling thread, and each producer's messages keep their order.
TEST_F(QXGameMessagesThreads, ProducersOnManyThreadsLoseNothing) {
    QXGameMessages queue;
    // Touched only by handlers, which all run on this thread.
    std::vector<std::vector<int>> handled(kProducers);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> wrongThread{false};
    std::atomic<int> finished{0};

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i) {
                queue.AddMessage(std::make_shared<QXCustomMessage>([&, p, i] {
                    wrongThread = wrongThread || std::this_thread::get_id() != mainThread;
                    handled[p].push_back(i);
                }));
            }
            ++finished;
        });
    }
    while (finished < kProducers) {
        queue.HandleMessages();
    }
    for (auto& producer : producers) {
        producer.join();
    }
    queue.HandleMessages();

    EXPECT_FALSE(wrongThread);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(handled[p].size(), static_cast<std::size_t>(kPerProducer)) << p;
        for (int i = 0; i < kPerProducer; ++i) {
            EXPECT_EQ(handled[p][i], i) << "producer " << p;
        }
    }
}

// The same result reported on several threads before a frame is handled once.
TEST_F(QXGameMessagesThreads, SameCodeFromManyThreadsIsHandledOnce) {
    QXGameMessages queue;
    std::atomic<int> handled{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&] {
            for (int code = 1; code <= 50; ++code) {
                auto message = std::make_shared<QXCustomMessage>([&] { ++handled; });
                message->SetUniqueCode(code);
                queue.AddMessage(message);
            }
        });
    }
    for (auto& producer : producers) {
        producer.join();
    }
    queue.HandleMessages();
    EXPECT_EQ(handled, 50);
}
