/*
 * Runs actions on nodes in a live scene and checks progress values, final states and the order of
 * callbacks. An action given to run() does nothing until a later frame advances it, so the tests
 * queue actions, step time with frames() and then look at the node. Two custom actions, one timed
 * and one instant, report what the engine passes them, which shows timing and cloning directly.
 * The frame counts rest on a default step of 1/30 s. Nodes are reference counted, so tests that
 * use one after its removal from the scene hold a reference of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/AlphaTo.h"
#include "engine/actions/CallFn.h"
#include "engine/actions/Chain.h"
#include "engine/actions/CurveTo.h"
#include "engine/actions/Detach.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/HideIt.h"
#include "engine/actions/InstantAction.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OvershootOut.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ShowIt.h"
#include "engine/actions/TurnBy.h"
#include "engine/actions/Wait.h"
#include "engine/nodes/Node.h"
#include "support/EngineFixture.h"

namespace {

using enginetest::EngineTest;

// A custom timed action as the game writes one: reports every progress value it gets.
class Progress : public eg::TimedAction {
public:
    Progress(float duration, std::function<void(float)> fn)
        : eg::TimedAction(duration), fn_(std::move(fn)) {}
    // The copy carries the function along, so a clone reports to the same place as the action it
    // came from.
    Progress* clone() const override { return eg::create<Progress>(duration(), fn_); }
    void update(float t) override { fn_(t); }

private:
    std::function<void(float)> fn_;
};

// A custom instant action that passes itself to its function.
class CallWithSelf : public eg::InstantAction {
public:
    explicit CallWithSelf(std::function<void(CallWithSelf*)> fn) : fn_(std::move(fn)) {}
    CallWithSelf* clone() const override { return eg::create<CallWithSelf>(fn_); }
    // Hands out the running object, which lets a test tell a clone from its original.
    void fire() override { fn_(this); }

private:
    std::function<void(CallWithSelf*)> fn_;
};

struct TimingCase {
    const char* name;
    float duration;
    float dt;
    int expectedCalls;  // frames until done, one call per frame
};

// The expected count is the duration divided by the frame time, rounded up, and at least 1. For
// example 0.25 s at 30 fps is 7.5 frames, hence 8 calls. For 1/3 s it is exactly 10, and float
// rounding must not add an eleventh.
const TimingCase kTimings[] = {
    {"one third of a second at 30 fps", 1.0f / 3.0f, 1.0f / 30.0f, 10},
    {"1 s at 30 fps", 1.0f, 1.0f / 30.0f, 30},
    {"0.8 s at 60 fps", 0.8f, 1.0f / 60.0f, 48},
    {"duration not a multiple of the frame", 0.25f, 1.0f / 30.0f, 8},
    {"zero duration", 0.0f, 1.0f / 30.0f, 1},
    {"frame longer than the action", 0.1f, 0.5f, 1},
};

class ActionTimingTest : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTimingTest, ProgressRisesOncePerFrameAndEndsAtExactlyOne) {
    const TimingCase& c = GetParam();
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    std::vector<float> seen;
    node->run(eg::create<Progress>(c.duration, [&](float t) { seen.push_back(t); }));
    EXPECT_TRUE(seen.empty()) << "nothing happens before the next frame";
    // Five frames more than needed, so that a call after the end would show up in the count.
    frames(c.expectedCalls + 5, c.dt);
    // Must be an ASSERT, since seen.back() below needs a vector that is not empty.
    ASSERT_EQ(static_cast<int>(seen.size()), c.expectedCalls) << c.name;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_LT(seen[i - 1], seen[i]) << c.name;
    }
    // Compared exactly: even a 0.5 s frame on a 0.1 s action has to report 1, not 5, or targets
    // would be overrun.
    EXPECT_EQ(seen.back(), 1.0f) << c.name;
    EXPECT_EQ(node->runningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActionTimingTest, ::testing::ValuesIn(kTimings));

TEST_F(EngineTest, MoveEndsExactlyOnTargetAndSequenceRunsStepsInOrder) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    std::vector<std::string> log;
    node->run(eg::create<eg::Chain>(
        std::vector<eg::TimedAction*>{eg::create<eg::MoveTo>(1.0f / 3, eg::Vec2{100, 0}),
                                      eg::create<eg::CallFn>([&] { log.push_back("at centre"); }),
                                      eg::create<eg::MoveTo>(1.0f / 3, eg::Vec2{100, 50}),
                                      eg::create<eg::CallFn>([&] { log.push_back("arrived"); })}));
    // Ten frames are the 1/3 s of the first move. Its callback has to run in that same frame,
    // while the second move has not yet changed y.
    frames(10);
    EXPECT_EQ(node->position(), (eg::Vec2{100, 0}));
    EXPECT_EQ(log, std::vector<std::string>{"at centre"});
    // Five more frames are half of the second move, so y is half of 50.
    frames(5);
    EXPECT_NEAR(node->position().y, 25.0f, 1e-3f);
    frames(5);
    EXPECT_EQ(node->position(), (eg::Vec2{100, 50}));
    EXPECT_EQ(log, (std::vector<std::string>{"at centre", "arrived"}));
    EXPECT_EQ(node->runningActions(), 0u);
}

TEST_F(EngineTest, OneLongFrameFinishesEveryStepOfASequenceInOrder) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    std::vector<std::string> log;
    node->run(eg::create<eg::Chain>(std::vector<eg::TimedAction*>{
        eg::create<eg::ShowIt>(), eg::create<eg::MoveTo>(0.2f, eg::Vec2{10, 10}),
        eg::create<eg::CallFn>([&] { log.push_back("a"); }), eg::create<eg::TurnBy>(0.2f, 30.0f),
        eg::create<eg::CallFn>([&] { log.push_back("b"); }), eg::create<eg::HideIt>()}));
    node->setVisible(false);
    // The timed steps add up to 0.4 s, so this 5 s frame must carry its spare time from step to
    // step. Each step still has to reach its end value, and the callbacks have to keep their
    // order.
    frames(1, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->position(), (eg::Vec2{10, 10}));
    EXPECT_FLOAT_EQ(node->rotation(), 30.0f);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(EngineTest, BasicActionsReachTheirTargets) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    node->setPosition(10, 10);
    node->setRotation(5);
    node->setScale(2);
    node->setOpacity(0);
    // The four actions run side by side on one node. Both control points lie on the ends of the
    // path, which makes it straight from (10, 10) to (50, 90).
    node->run(eg::create<eg::CurveTo>(0.8f, eg::Vec2{10, 10}, eg::Vec2{50, 90}, eg::Vec2{50, 90}));
    node->run(eg::create<eg::TurnBy>(0.5f, -10.0f));
    node->run(eg::create<eg::ScaleBy>(0.2f, 1.05f));
    node->run(eg::create<eg::AlphaTo>(0.5f, 180));
    // Twelve frames are 0.4 s, half of the curve's 0.8 s.
    frames(12);
    // Straight Bézier path: half way in time is half way in space.
    EXPECT_NEAR(node->position().x, 30.0f, 1e-2f);
    EXPECT_NEAR(node->position().y, 50.0f, 1e-2f);
    frames(20);
    EXPECT_EQ(node->position(), (eg::Vec2{50, 90}));
    // Turning and scaling are relative to the values set above: 5 - 10 = -5 and 2 × 1.05 = 2.1.
    // The opacity is an absolute target.
    EXPECT_FLOAT_EQ(node->rotation(), -5.0f);
    EXPECT_FLOAT_EQ(node->scale(), 2.1f);
    EXPECT_EQ(node->opacity(), 180);
}

// The wrapper is a function because the inner action differs per test run and is created only once
// the test is under way.
struct EaseCase {
    const char* name;
    std::function<eg::TimedAction*(eg::TimedAction*)> wrap;
    float midpoint;  // eased progress at t = 0.5
};

// The first midpoint is 0.5 to the power 1.2, the second 0.5 to the power 1/2. The third lies
// above 1 because this ease passes its target before it settles.
const EaseCase kEases[] = {
    {"ease in rate 1.2", [](eg::TimedAction* a) { return eg::create<eg::EaseIn>(a, 1.2f); },
     0.435275f},
    {"ease out rate 2", [](eg::TimedAction* a) { return eg::create<eg::EaseOut>(a, 2.0f); },
     0.707107f},
    {"back out", [](eg::TimedAction* a) { return eg::create<eg::OvershootOut>(a); }, 1.0876975f},
};

class EaseTest : public EngineTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, EasesReshapeCustomActionsAndStillEndAtOne) {
    const EaseCase& c = GetParam();
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    std::vector<float> seen;
    auto* inner = eg::create<Progress>(1.0f, [&](float t) { seen.push_back(t); });
    // Cloned, as sequences and timeline copies do; the clone carries the function.
    node->run(c.wrap(inner)->clone());
    // Fifteen frames bring the 1 s action to t = 0.5, where the last value seen is the eased
    // midpoint.
    frames(15);
    ASSERT_EQ(seen.size(), 15u);
    EXPECT_NEAR(seen.back(), c.midpoint, 1e-4f) << c.name;
    // Only 15 of these 20 frames still belong to the action, so the total must stop at 30 calls.
    frames(20);
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen.back(), 1.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, EaseTest, ::testing::ValuesIn(kEases));

TEST_F(EngineTest, BackOutOvershootsBeforeSettling) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    node->run(eg::create<eg::OvershootOut>(eg::create<eg::MoveTo>(1.0f, eg::Vec2{100, 0})));
    float furthest = 0.0f;
    // Steps one frame at a time to catch the peak, which the final position does not show.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        furthest = std::max(furthest, node->position().x);
    }
    EXPECT_GT(furthest, 105.0f);
    EXPECT_FLOAT_EQ(node->position().x, 100.0f);
}

TEST_F(EngineTest, ActionsPauseWhileDetachedAndDieOnCleanup) {
    auto* node = eg::create<eg::Node>();
    // Without this reference, removing the node from its parent could free it while the test still
    // needs it.
    node->retain();
    scene->addChild(node);
    // The move covers 1 point per frame: 10 after ten frames, still 10 after thirty detached ones,
    // 20 after ten more on stage. Removal with cleanup then drops the action, so x stays at 20
    // even when the node returns.
    node->run(eg::create<eg::MoveTo>(1.0f, eg::Vec2{30, 0}));
    frames(10);
    node->removeFromParent(false);
    frames(30);
    EXPECT_NEAR(node->position().x, 10.0f, 1e-3f);
    EXPECT_EQ(node->runningActions(), 1u);
    scene->addChild(node);
    frames(10);
    EXPECT_NEAR(node->position().x, 20.0f, 1e-3f);
    node->removeFromParent(true);
    EXPECT_EQ(node->runningActions(), 0u);
    scene->addChild(node);
    frames(30);
    EXPECT_NEAR(node->position().x, 20.0f, 1e-3f);
    node->release();
}

TEST_F(EngineTest, ActionRunBeforeAttachStartsWhenTheNodeIsOnStage) {
    auto* carrier = eg::create<eg::Node>();
    carrier->retain();
    carrier->run(eg::create<eg::MoveTo>(0.1f, eg::Vec2{5, 5}));
    frames(5);
    EXPECT_EQ(carrier->position(), (eg::Vec2{0, 0}));
    scene->addChild(carrier);
    // Three frames are the whole 0.1 s, so the five frames spent off stage must not have counted.
    frames(3);
    EXPECT_EQ(carrier->position(), (eg::Vec2{5, 5}));
    carrier->release();
}

TEST_F(EngineTest, DetachEndsAFlightAndFreesTheNode) {
    auto* flyer = eg::create<eg::Node>();
    scene->addChild(flyer);
    // One frame lets go of the reference held since creation. The scene is then the sole owner, so
    // Detach gives up the last one in the middle of the chain.
    frames(1);
    ASSERT_EQ(flyer->refCount(), 1);
    std::vector<std::string> log;
    flyer->run(eg::create<eg::Chain>(std::vector<eg::TimedAction*>{
        eg::create<eg::Wait>(0.1f), eg::create<eg::CallFn>([&] { log.push_back("arrive"); }),
        eg::create<eg::Detach>(), eg::create<eg::CallFn>([&] { log.push_back("after"); })}));
    frames(5);
    EXPECT_EQ(scene->childCount(), 0u);
    // The steps of the frame that detached still finish.
    EXPECT_EQ(log, (std::vector<std::string>{"arrive", "after"}));
}

TEST_F(EngineTest, StopActionsStopsEverythingAndCustomInstantGetsItself) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    CallWithSelf* seenSelf = nullptr;
    // Holds the action after stopActions has dropped the chain, because it is cloned and compared
    // further down.
    eg::Retained<CallWithSelf> call =
        eg::create<CallWithSelf>([&](CallWithSelf* self) { seenSelf = self; });
    node->run(eg::create<eg::MoveTo>(1.0f, eg::Vec2{30, 0}));
    node->run(eg::create<eg::Chain>(
        std::vector<eg::TimedAction*>{eg::create<eg::Wait>(0.5f), call.get()}));
    // Three frames are 0.1 s, well inside the 0.5 s wait, so the instant action must not have
    // fired.
    frames(3);
    node->stopActions();
    EXPECT_EQ(node->runningActions(), 0u);
    const eg::Vec2 stoppedAt = node->position();
    frames(30);
    EXPECT_EQ(node->position(), stoppedAt);
    EXPECT_EQ(seenSelf, nullptr);

    node->run(call->clone());
    frames(1);
    ASSERT_NE(seenSelf, nullptr);
    // The function has to receive the clone that is running, not the original it was copied from.
    EXPECT_NE(seenSelf, call.get());
}

}  // namespace
