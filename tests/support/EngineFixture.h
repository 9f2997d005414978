#pragma once

#include <gtest/gtest.h>

#include "engine/app/Stage.h"
#include "engine/core/Object.h"
#include "engine/core/ReleasePool.h"
#include "engine/nodes/SceneNode.h"

namespace enginetest {

// A clean stage with a 540 × 960 design area and a running scene, torn down after each test.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        eg::Stage::instance().reset();
        eg::Stage::instance().setFrameSize({540.0f, 960.0f});
        eg::Stage::instance().setDesignSize(540.0f, 960.0f, eg::Stage::Fit::ShowAll);
        scene = eg::create<eg::SceneNode>();
        eg::Stage::instance().run(scene);
    }
    void TearDown() override { eg::Stage::instance().reset(); }

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            eg::Stage::instance().tick(dt);
        }
    }

    eg::SceneNode* scene = nullptr;
};

}  // namespace enginetest
