/*
 * Runs a timed action that passes its progress, from 0 to 1, to a function, and checks the values
 * reported and that a clone reports to the same function. Time moves only through frames(), in
 * steps of 0.125 s.
 */
#include "view/common/QXProgressCallback.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Stage.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SceneNode.h"

namespace {

class QXProgressCallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        eg::Stage::instance().reset();
        scene = eg::create<eg::SceneNode>();
        eg::Stage::instance().run(scene);
    }
    void TearDown() override { eg::Stage::instance().reset(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            eg::Stage::instance().tick(0.125f);
        }
    }
    eg::SceneNode* scene = nullptr;
};

TEST_F(QXProgressCallbackTest, ReportsRisingProgressOncePerFrameEndingAtOne) {
    std::vector<float> seen;
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    node->run(QXProgressCallback::create(1.0f, [&seen](float t) { seen.push_back(t); }));
    // 12 frames are 1.5 s, half a second past the end, so reports after the end would show in the
    // count.
    frames(12);
    ASSERT_GE(seen.size(), 8u);
    // 1.0 s at 0.125 s a frame makes 8 reports; a ninth is allowed for one at the very start.
    ASSERT_LE(seen.size(), 9u);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen[i], seen[i - 1]);
    }
    EXPECT_GE(seen.front(), 0.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST_F(QXProgressCallbackTest, AClonedActionCallsTheSameFunction) {
    int calls = 0;
    // Retained keeps the original alive although no node runs it, so the calls counted below come
    // through the clone alone.
    eg::Retained<QXProgressCallback> original =
        QXProgressCallback::create(0.25f, [&calls](float) { ++calls; });
    QXProgressCallback* copy = original->clone();
    EXPECT_FLOAT_EQ(copy->duration(), 0.25f);
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    node->run(copy);
    frames(4);
    EXPECT_GT(calls, 0);
}

}  // namespace
