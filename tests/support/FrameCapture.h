#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Stage.h"
#include "engine/nodes/SceneNode.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "support/VirtualDisplay.h"

namespace testsupport {

// A real OpenGL context on the private X server that draws the running scene at 540 × 960 and
// reads the frame back, writing it next to the test binary for a look by eye.
class FrameCapture {
public:
    // Opens the context; a failure is the caller's test failure.
    void open() {
        auto& display = wordloom::testing::VirtualDisplay::shared();
        ASSERT_TRUE(display.running()) << display.error();
        ASSERT_TRUE(window_.open({}));
        ASSERT_TRUE(backend_.init());
        renderer_ = std::make_unique<eg::SceneRenderer>(backend_);
    }
    void close() { renderer_.reset(); }

    // The running scene's frame, also written as WORDLOOM_BIN_DIR/<file>.
    eg::Image shoot(const std::string& file) {
        renderer_->render(*eg::Stage::instance().runningScene(), eg::Viewport(540, 960, 540, 960));
        eg::Image shot;
        EXPECT_TRUE(backend_.readPixels(shot));
        shot.writePng(std::string(WORDLOOM_BIN_DIR "/") + file);
        return shot;
    }

private:
    eg::GlWindow window_;
    eg::GlBackend backend_;
    std::unique_ptr<eg::SceneRenderer> renderer_;
};

}  // namespace testsupport
