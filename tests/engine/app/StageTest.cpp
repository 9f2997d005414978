/*
 * Exercises the stage: fitting a design area into a frame, swapping scenes, stopping and counting
 * frames, and returning free memory. The stage is one shared instance, so tests that use it
 * directly reset it to start clean and leave nothing to the next. A tick runs posted work and
 * updates first and does its end-of-frame work afterwards. Most checks are about that order, read
 * from a log or a flag that scenes and nodes write to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Stage.h"
#include "engine/nodes/SceneNode.h"
#include "support/EngineFixture.h"

namespace {

using enginetest::EngineTest;

struct DesignCase {
    float frameW, frameH;
    float designW, designH;
    float scale;
    eg::Rect viewport;  // in frame pixels; the rest of the frame is bars
};

// The game's rule: ratio a = w / h; design (a × 960) × 960 when a ≥ 0.5625, else 540 × 960.
eg::Size gameDesignFor(float w, float h) {
    const float ratio = w / h;
    return ratio >= 0.5625f ? eg::Size{ratio * 960.0f, 960.0f} : eg::Size{540.0f, 960.0f};
}

// In the third row the ratio 1080 / 2340 is about 0.46, so the design is 540 × 960. The scale is
// the smaller of 1080 / 540 = 2 and 2340 / 960 = 2.4375, which gives a picture 1920 high and bars
// of (2340 - 1920) / 2 = 210. The second row has ratio 0.75, so the design widens to 720 and no
// bars remain.
const DesignCase kDesigns[] = {
    {1080, 1920, 540, 960, 2.0f, {0, 0, 1080, 1920}},
    {1536, 2048, 720, 960, 2048.0f / 960.0f, {0, 0, 1536, 2048}},
    {1080, 2340, 540, 960, 2.0f, {0, 210, 1080, 1920}},
    {1080, 1812, 1080.0f / 1812.0f * 960.0f, 960, 1812.0f / 960.0f, {0, 0, 1080, 1812}},
};

class DesignResolutionTest : public ::testing::TestWithParam<DesignCase> {
protected:
    // Runs even when an ASSERT ends the test early, so a frame size cannot leak into the next
    // case.
    void TearDown() override { eg::Stage::instance().reset(); }
};

TEST_P(DesignResolutionTest, ShowAllFitsTheDesignAreaWithBarsOnlyWhenNarrower) {
    const DesignCase& c = GetParam();
    eg::Stage& stage = eg::Stage::instance();
    stage.reset();
    // The frame size comes first, because the design size is worked out from it.
    stage.setFrameSize({c.frameW, c.frameH});
    EXPECT_EQ(stage.frameSize(), (eg::Size{c.frameW, c.frameH}));  // readable before design
    const eg::Size design = gameDesignFor(stage.frameSize().width, stage.frameSize().height);
    stage.setDesignSize(design.width, design.height, eg::Stage::Fit::ShowAll);

    EXPECT_NEAR(stage.winSize().width, c.designW, 1e-2f);
    EXPECT_NEAR(stage.winSize().height, c.designH, 1e-3f);
    EXPECT_EQ(stage.visibleSize(), stage.winSize());
    EXPECT_EQ(stage.visibleOrigin(), (eg::Vec2{0, 0}));
    EXPECT_NEAR(stage.contentScale(), c.scale, 1e-4f);
    const eg::Rect vp = stage.viewport();
    EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 0.01f);
    EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 0.01f);
    EXPECT_NEAR(vp.size.width, c.viewport.size.width, 0.01f);
    EXPECT_NEAR(vp.size.height, c.viewport.size.height, 0.01f);

    // The top-left pixel of the design area maps to the design area's top-left corner.
    const eg::Vec2 topLeft =
        stage.frameToDesign({vp.origin.x, c.frameH - (vp.origin.y + vp.size.height)});
    // Viewport y counts from the bottom and the frame point's from the top, hence the flip above.
    // For 1080 × 2340 it passes y = 2340 - (210 + 1920) = 210 and expects 960 in the design area.
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, c.designH, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Frames, DesignResolutionTest, ::testing::ValuesIn(kDesigns));

// Writes each lifecycle call to a log owned by the test, before handing it to the base class. The
// log is held by pointer and must outlive the scene.
class CountingScene : public eg::SceneNode {
public:
    CountingScene(std::string name, std::vector<std::string>* log) : name_(name), log_(log) {}
    bool init() override {
        eg::SceneNode::init();
        // Asks for the per-frame update; the log lines from update() depend on it.
        onEachFrame();
        return true;
    }
    void update(float) override { log_->push_back("update " + name_); }
    void onEnter() override {
        log_->push_back("enter " + name_);
        eg::SceneNode::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back("finish " + name_);
        eg::SceneNode::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        eg::SceneNode::onExit();
    }
    void cleanup() override {
        log_->push_back("cleanup " + name_);
        eg::SceneNode::cleanup();
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

TEST(StageSceneTest, ReplaceSwapsAtTheEndOfTheFrameAndTheOldUpdateNeverRunsAgain) {
    eg::Stage& stage = eg::Stage::instance();
    stage.reset();
    stage.setFrameSize({540, 960});
    std::vector<std::string> log;
    stage.run(eg::create<CountingScene>("loading", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"enter loading", "finish loading"}));
    log.clear();

    stage.tick(1.0f / 30);
    // The game scene is asked for during the frame; the swap waits for its end.
    stage.postToMain([&] { stage.replace(eg::create<CountingScene>("game", &log)); });
    stage.tick(1.0f / 30);
    // The first update comes from the tick before the request, the second from the tick that
    // carries it. The old scene is left and cleaned up before the new one enters, and the new one
    // gets no update until the next tick.
    EXPECT_EQ(log, (std::vector<std::string>{"update loading", "update loading", "exit loading",
                                             "cleanup loading", "enter game", "finish game"}));
    log.clear();
    stage.tick(1.0f / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"update game"}));
    stage.reset();
}

TEST_F(EngineTest, StoppedAnimationRunsNoFramesButStillDrainsThePool) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    int fired = 0;
    node->once(0.0f, "k", [&](float) { ++fired; });
    eg::Stage::instance().stopAnimation();
    auto* loose = eg::create<eg::Node>();
    // With this reference the count drops to 1 only when the pool gives up its own, which is how
    // the test sees the pool drained without any frame having run.
    loose->retain();
    frames(5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(loose->refCount(), 1);
    EXPECT_EQ(eg::Stage::instance().stats().frames, 0u);
    eg::Stage::instance().startAnimation();
    // The zero-delay timer was kept while the animation stood still, and fires in the first frame
    // after the restart.
    frames(1);
    EXPECT_EQ(fired, 1);
    loose->release();
}

TEST_F(EngineTest, StatsCountFramesAndTheSwitchIsKept) {
    eg::Stage& stage = eg::Stage::instance();
    EXPECT_FALSE(stage.showStats());
    stage.setShowStats(true);
    stage.setFrameInterval(1.0f / 30);
    frames(30);
    EXPECT_TRUE(stage.showStats());
    EXPECT_FLOAT_EQ(stage.frameInterval(), 1.0f / 30);
    EXPECT_EQ(stage.stats().frames, 30u);
    EXPECT_NEAR(stage.stats().fps, 30.0f, 0.5f);
}

// Free memory goes back to the system only when asked, once per request, and after the
// frame's releases: an object released in that frame is already gone when it happens.
class WatchedNode : public eg::Node {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the node.
    explicit WatchedNode(bool& gone) : gone_(gone) {}
    ~WatchedNode() override { gone_ = true; }

private:
    bool& gone_;
};

TEST_F(EngineTest, FreeMemoryIsReturnedOnceAfterTheFramesReleases) {
    eg::Stage& stage = eg::Stage::instance();
    std::vector<bool> goneAtReturn;
    bool gone = false;
    stage.setMemoryReturner([&] { goneAtReturn.push_back(gone); });
    frames(3);
    EXPECT_TRUE(goneAtReturn.empty()) << "nothing asked";

    // Nobody retains this node, so it goes with the frame's releases. The recorded true shows that
    // the memory step came after them, and the single entry that the two further frames did not
    // repeat it.
    eg::create<WatchedNode>(gone);
    stage.returnFreeMemoryAfterFrame();
    frames(3);
    EXPECT_EQ(goneAtReturn, std::vector<bool>{true});

    stage.reset();
    stage.returnFreeMemoryAfterFrame();
    stage.reset();
    frames(1);
    EXPECT_EQ(goneAtReturn.size(), 1u) << "a reset drops both the request and the watcher";
}

}  // namespace
