/*
 * Checks that functions given to the engine wait for an update and then run once, in order, and
 * that the common library hands out one shared set of services.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/CommonLogic.h"
#include "common/EngineLogic.h"
#include "common/LogLogic.h"

TEST(EngineLogic, RunsQueuedFunctionsInOrderUntilTheQueueIsEmpty) {
    EngineLogic engine;
    std::vector<int> calls;
    engine.update(0.033f);
    engine.run([&] { calls.push_back(1); });
    // An empty function is accepted and must not stop the ones behind it.
    engine.run({});
    engine.run([&] {
        calls.push_back(2);
        // Queued while the update is already running, yet it must run within that same update.
        engine.run([&] { calls.push_back(3); });
    });
    EXPECT_TRUE(calls.empty()) << "queued functions wait for the frame";
    engine.update(0.033f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    engine.update(0.033f);
    EXPECT_EQ(calls.size(), 3u) << "each function runs once";
}

TEST(EngineLogic, CommonLibraryOwnsOneQueue) {
    CommonLogic* common = CommonLogic::getInstance();
    EXPECT_EQ(common, CommonLogic::getInstance());
    EXPECT_NE(common->getEngineLogic(), nullptr);
    EXPECT_EQ(common->getLogLogic(), &LogLogic::shared());
}
