/*
 * Steps the stage frame by frame and checks when updates, keyed timers and posted functions run.
 * Nodes join the scene and schedule work, frames(n) advances time by n steps of 1/30 s, and
 * callbacks record what ran. Timers advance only while their node is in the scene, so several
 * tests detach or attach nodes between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/nodes/Node.h"
#include "support/EngineFixture.h"

namespace {

using enginetest::EngineTest;

class Updater : public eg::Node {
public:
    Updater(std::string name, std::vector<std::string>* log) : name_(name), log_(log) {}
    void update(float) override { log_->push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Lower priorities run first, so "a" at -3 overtakes "b" although it was scheduled later; "b" and
// "c" share 0 and keep their order.
TEST_F(EngineTest, UpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<std::string> log;
    const std::pair<const char*, int> slots[] = {{"b", 0}, {"a", -3}, {"c", 0}, {"particles", 1}};
    for (auto [name, priority] : slots) {
        auto* node = eg::create<Updater>(name, &log);
        scene->addChild(node);
        node->onEachFrame(priority);
    }
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "particles"}));
}

struct KeyedCase {
    const char* name;
    float delay;
    std::vector<std::pair<int, float>> reschedules;  // (frame index, new delay)
    int expectedFireFrame;                           // -1: never within 120 frames
};

// Frames are 1/30 s; frame n (1-based) ends at n/30 s.
const KeyedCase kKeyed[] = {
    {"fires once after its delay", 1.0f, {}, 30},
    {"tiny delay fires in the next frame", 0.001f, {}, 1},
    {"zero delay fires in the next frame", 0.0f, {}, 1},
    {"rescheduling a pending key replaces it", 1.5f, {{10, 1.5f}}, 55},
    {"rescheduling with a shorter delay fires earlier", 1.5f, {{10, 0.3f}}, 19},
};

class KeyedTimerTest : public EngineTest, public ::testing::WithParamInterface<KeyedCase> {};

// A new delay counts from the frame in which it is set. Replaced after frame 10, 1.5 s is 45 more
// frames and fires in 55, while 0.3 s is 9 more and fires in 19.
TEST_P(KeyedTimerTest, KeyedOnceTimerFiresExactlyOnce) {
    const KeyedCase& c = GetParam();
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    std::vector<int> fired;
    int frame = 0;
    // Captures the frame counter by reference, so it records the frame in which it fires. The loop
    // below must therefore reuse that variable and not declare its own.
    auto fn = [&](float) { fired.push_back(frame); };
    node->once(c.delay, "Finish", fn);
    for (frame = 1; frame <= 120; ++frame) {
        frames(1);
        for (auto [at, delay] : c.reschedules) {
            if (at == frame) {
                node->once(delay, "Finish", fn);
            }
        }
    }
    ASSERT_EQ(fired.size(), 1u) << c.name;
    EXPECT_EQ(fired[0], c.expectedFireFrame) << c.name;
    EXPECT_FALSE(node->isScheduled("Finish"));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyedTimerTest, ::testing::ValuesIn(kKeyed));

TEST_F(EngineTest, CancelledKeyNeverFires) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    int fired = 0;
    node->once(0.5f, "add", [&](float) { ++fired; });
    frames(5);
    node->cancel("add");
    // The timer was due at frame 15, so running on to frame 35 would show it if the cancel had
    // failed.
    frames(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(EngineTest, IntervalTimerRepeatsUntilCancelled) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    std::vector<std::uint64_t> at;
    node->every(1.0f, "tick", [&](float) { at.push_back(eg::Stage::instance().stats().frames); });
    frames(95);
    // Counted before the frame that fires finishes, so frame n reports n - 1.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{29, 59, 89}));
    node->cancel("tick");
    // Without the cancel the next tick would come at frame 120, well within the 135 frames run in
    // total.
    frames(40);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(EngineTest, TimersAndUpdatesPauseWhileDetachedAndStopOnCleanup) {
    std::vector<std::string> log;
    auto* node = eg::create<Updater>("u", &log);
    // The test keeps its own reference, because the node spends 60 frames outside the scene with
    // nothing else to hold it.
    node->retain();
    scene->addChild(node);
    node->onEachFrame();
    int fired = 0;
    node->once(0.5f, "k", [&](float) { ++fired; });
    frames(10);
    // Passing false keeps the schedule, only paused. Of the timer's 15 frames 10 have passed, so
    // it fires 5 frames after the node returns; the 60 frames in between count for nothing.
    node->removeFromParent(false);
    frames(60);
    EXPECT_EQ(log.size(), 10u);
    EXPECT_EQ(fired, 0);

    scene->addChild(node);
    frames(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log.size(), 15u);

    // Passing true drops the schedule for good: adding the node again does not resume its updates,
    // and the log stays at 15.
    node->removeFromParent(true);
    scene->addChild(node);
    frames(5);
    EXPECT_EQ(log.size(), 15u);
    node->release();
}

TEST_F(EngineTest, TimerScheduledBeforeTheNodeIsOnStageWaitsForIt) {
    auto* node = eg::create<eg::Node>();
    node->retain();
    int fired = 0;
    node->once(0.1f, "k", [&](float) { ++fired; });
    frames(10);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    // The delay of 0.1 s is 3 frames, counted from when the node enters the scene and not from the
    // call to once.
    frames(3);
    EXPECT_EQ(fired, 1);
    node->release();
}

TEST_F(EngineTest, TimerCallbackMayRemoveItsOwnNode) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    frames(1);  // only the scene holds it now
    bool fired = false;
    node->once(0.0f, "bye", [&, node](float) {
        fired = true;
        // Gives up the last reference while the node's own callback is still running, so the
        // scheduler must cope with the node ending here.
        node->removeFromParent();
    });
    frames(2);
    EXPECT_TRUE(fired);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(EngineTest, FunctionPostedDuringAFrameWaitsForTheNextOne) {
    int ran = 0;
    eg::Stage::instance().postToMain([&] {
        ++ran;
        // Posted while the queue is being run, so it must wait a frame; otherwise a function that
        // keeps posting itself could hold up the frame for ever.
        eg::Stage::instance().postToMain([&] { ++ran; });
    });
    frames(1);
    EXPECT_EQ(ran, 1);
    frames(1);
    EXPECT_EQ(ran, 2);
}

}  // namespace
