/*
 * Plays timelines from two scene files and checks them frame by frame. The first fixture listens
 * to events, with callbacks, sounds and completions all written to the shared journal so that
 * their order can be compared; the second reads the properties that tracks write to a sprite. Time
 * moves only when a test runs frames: frames() steps an eighth of a second each, and one test
 * ticks the stage itself at a finer step. Tests clear the journal before the stretch they look at.
 */
#include "engine/scenefile/TimelineSet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scenefile/Timeline.h"
#include "support/SceneFixture.h"

namespace {

using scenetest::journal;
using scenetest::SceneTest;
using Strings = std::vector<std::string>;

// Each test starts with the file's auto-play timeline finished, none running and the journal
// empty. The recorder set here adds a "complete:" line per finished timeline; a test that sets its
// own completion callback replaces it.
class TimelineSetTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        root = show("ccbs/channels.ccbi");
        ASSERT_NE(root, nullptr);
        timelines = eg::TimelineSet::of(root);
        ASSERT_NE(timelines, nullptr);
        timelines->setCompletion(
            [](const std::string& name) { journal().push_back("complete:" + name); });
        frames(2);  // let the auto-play timeline finish
        journal().clear();
    }

    eg::Node* root = nullptr;
    eg::TimelineSet* timelines = nullptr;
};

TEST_F(TimelineSetTest, AutoPlayRunsWhenTheFileIsBuilt) {
    // The fixture's own tree has already played its intro, so a fresh one is shown to catch it
    // running. The new set has no completion recorder, which is why the journal holds only the
    // callback.
    eg::Node* other = show("ccbs/channels.ccbi");
    eg::TimelineSet* set = eg::TimelineSet::of(other);
    EXPECT_EQ(set->autoPlay(), "intro");
    EXPECT_EQ(set->runningName(), "intro");
    frames(1);
    EXPECT_EQ(journal(), Strings{"call:onIntroStart"});
    frames(1);
    EXPECT_FALSE(set->isRunning());
    EXPECT_EQ(set->lastCompletedName(), "intro");
    // A finished auto-play timeline can be started again by this call, without knowing its name.
    EXPECT_TRUE(set->playAutoPlay());
    EXPECT_EQ(set->runningName(), "intro");
}

TEST_F(TimelineSetTest, ChannelsFireAtTheirKeyframesThenCompletionThenTheChain) {
    EXPECT_EQ(timelines->lastCompletedName(), "intro");
    ASSERT_TRUE(timelines->play("show"));
    EXPECT_EQ(timelines->runningName(), "show");
    EXPECT_TRUE(journal().empty()) << "keyframes fire with the frames, not inside play";
    // One row per frame. The timeline lasts 1 s, so eight frames of 0.125 s cover it: the middle
    // key falls on frame 4, the end on frame 8. In a frame where several things happen, the
    // callback comes before the sound and completion comes last.
    const std::vector<Strings> expected = {
        {"call:onStart"},
        {"sound:sounds/tick.wav"},
        {},
        {"call:onMiddle", "sound:sounds/pop.wav"},
        {},
        {},
        {},
        {"call:onEnd", "complete:show"},
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        journal().clear();
        frames(1);
        EXPECT_EQ(journal(), expected[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(timelines->lastCompletedName(), "show");
    // The follow-up timeline is already running when the last frame of "show" returns, but its
    // first key has not fired; it does so in the next frame.
    EXPECT_EQ(timelines->runningName(), "idle");

    // The chain loops: every pass fires again and completes again.
    journal().clear();
    // One pass of "idle" takes four frames, so eight frames give two passes, each with its
    // callback and its completion.
    frames(8);
    EXPECT_EQ(journal(), (Strings{"call:onIdle", "complete:idle", "call:onIdle", "complete:idle"}));
    EXPECT_EQ(timelines->runningName(), "idle");
}

TEST_F(TimelineSetTest, KeyframesFireOnTheFrameThatReachesThemAtThirtyFramesASecond) {
    timelines->play("show");
    int middle = 0;
    int end = 0;
    // The limit of 40 ends the loop even if the end callback is not heard; the checks below then
    // fail instead of the test hanging.
    for (int frame = 1; frame <= 40 && !end; ++frame) {
        journal().clear();
        // The stage is ticked directly because frames() uses a coarser step. Fifteen steps of 1/30
        // s reach 0.5 s only approximately in floating point, and the key must still fire in frame
        // 15, not one later.
        eg::Stage::instance().tick(1.0f / 30.0f);
        for (const std::string& line : journal()) {
            middle = line == "call:onMiddle" ? frame : middle;
            end = line == "call:onEnd" ? frame : end;
        }
    }
    EXPECT_EQ(middle, 15);
    EXPECT_EQ(end, 30);
}

TEST_F(TimelineSetTest, ACompletionCallbackThatStartsATimelineWinsOverTheChain) {
    timelines->setCompletion([this](const std::string& name) {
        journal().push_back("complete:" + name);
        if (name == "show") {
            // Started from inside the completion callback, before the chain takes its turn. The
            // chain to "idle" must then give way, or it would replace the timeline the callback
            // asked for.
            timelines->play("empty");
        }
    });
    timelines->play("show");
    frames(8);
    EXPECT_EQ(timelines->runningName(), "empty");
    journal().clear();
    // This timeline ends within its first frame and has no follow-up, so afterwards nothing runs.
    frames(1);
    EXPECT_EQ(journal(), Strings{"complete:empty"});
    EXPECT_FALSE(timelines->isRunning());
    EXPECT_EQ(timelines->lastCompletedName(), "empty");

    timelines->clearCompletion();
    timelines->play("empty");
    journal().clear();
    frames(1);
    EXPECT_TRUE(journal().empty());
}

TEST_F(TimelineSetTest, StartingATimelineReplacesTheRunningOne) {
    timelines->play("show");
    frames(2);
    journal().clear();
    // The replaced run ends silently: no further keys of "show" and no completion for it appear in
    // the journal.
    timelines->play("idle");
    EXPECT_EQ(timelines->runningName(), "idle");
    frames(4);
    EXPECT_EQ(journal(), (Strings{"call:onIdle", "complete:idle"}));
}

TEST_F(TimelineSetTest, StoppingTheRootsActionsStopsItsTimeline) {
    timelines->play("show");
    frames(2);
    // The timeline runs as one of the root's actions, so code that stops these also ends the
    // timeline. Being cut off does not count as completing, and the last completed name stays
    // "intro".
    root->stopActions();
    EXPECT_FALSE(timelines->isRunning());
    EXPECT_EQ(timelines->runningName(), "");
    journal().clear();
    frames(10);
    EXPECT_TRUE(journal().empty()) << "no keyframe and no completion after the stop";
    EXPECT_EQ(timelines->lastCompletedName(), "intro");

    timelines->play("show");
    // Stopped before a single frame has passed, so not even the key at the start fires.
    timelines->stop();
    frames(10);
    EXPECT_TRUE(journal().empty());
}

TEST_F(TimelineSetTest, PausesWhileTheRootIsOffStage) {
    timelines->play("show");
    frames(1);
    // The extra reference keeps the root alive while it has no parent. It is given back only after
    // the scene holds the root again.
    root->retain();
    root->removeFromParent(false);
    journal().clear();
    frames(10);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(timelines->runningName(), "show");
    scene->addChild(root);
    root->release();
    // The run goes on where it stood. One frame was played before the removal, so this is frame 2
    // of "show", the one with the tick sound; the ten frames off stage do not count.
    frames(1);
    EXPECT_EQ(journal(), Strings{"sound:sounds/tick.wav"});
}

TEST_F(TimelineSetTest, AnswersLengthsAndNames) {
    EXPECT_TRUE(timelines->has("idle"));
    EXPECT_FALSE(timelines->has("Disappear"));
    EXPECT_FLOAT_EQ(timelines->length("show"), 1.0f);
    // Unknown names are answered, not treated as errors: the length is 0, and play() returns false
    // and starts nothing.
    EXPECT_FLOAT_EQ(timelines->length("nope"), 0.0f);
    EXPECT_EQ(timelines->names(), (Strings{"intro", "show", "idle", "empty"}));
    EXPECT_FALSE(timelines->play("nope"));
    EXPECT_FALSE(timelines->isRunning());
    EXPECT_EQ(eg::TimelineSet::of(scene), nullptr);
}

// Shows ccbs/tracks.ccbi and keeps its first child, the sprite that the "all" timeline animates.
// None of its timelines is started here, so each test can first put the sprite into a state of its
// own.
class TimelineTracksTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        root = show("ccbs/tracks.ccbi");
        ASSERT_NE(root, nullptr);
        sprite = dynamic_cast<eg::ImageNode*>(root->children()[0]);
        ASSERT_NE(sprite, nullptr);
        timelines = eg::TimelineSet::of(root);
    }

    eg::Node* root = nullptr;
    eg::ImageNode* sprite = nullptr;
    eg::TimelineSet* timelines = nullptr;
};

TEST_F(TimelineTracksTest, EveryPropertyFollowsItsKeys) {
    // Position and visibility are set away from the first keys, so that the checks right after
    // play(), before any frame, prove that play() applied the values.
    sprite->setPosition(33, 33);
    sprite->setVisible(false);
    timelines->play("all");
    // The first frame's values apply at once.
    EXPECT_EQ(sprite->position(), eg::Vec2(0, 0));
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->color(), (eg::Color3B{0, 0, 0}));
    EXPECT_EQ(sprite->contentSize(), eg::Size(4, 2));

    frames(4);  // 0.5 s
    EXPECT_EQ(sprite->position(), eg::Vec2(50, 25));
    // At half time ease in has covered 0.5 * 0.5 = 0.25 of the way, so x goes from 1 towards 3 as
    // 1 + 0.25 * 2 = 1.5. Ease out has covered 0.75, and 0.75 * 180 = 135 for the rotation.
    EXPECT_FLOAT_EQ(sprite->scaleX(), 1.5f);  // ease in: a quarter of the way
    EXPECT_FLOAT_EQ(sprite->scaleY(), 2.0f);
    EXPECT_FLOAT_EQ(sprite->rotation(), 135.0f);  // ease out: three quarters
    EXPECT_EQ(sprite->opacity(), 0);              // instant: held, then the next key
    EXPECT_EQ(sprite->color(), (eg::Color3B{100, 50, 25}));
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->contentSize(), eg::Size(8, 6)) << "the image key switched the texture";

    frames(2);
    EXPECT_FALSE(sprite->isVisible());

    frames(2);
    EXPECT_EQ(sprite->position(), eg::Vec2(100, 50));
    EXPECT_FLOAT_EQ(sprite->scaleX(), 3.0f);
    EXPECT_FLOAT_EQ(sprite->scaleY(), 5.0f);
    EXPECT_FLOAT_EQ(sprite->rotation(), 180.0f);
    EXPECT_EQ(sprite->color(), (eg::Color3B{200, 100, 50}));
    EXPECT_FALSE(timelines->isRunning());
}

TEST_F(TimelineTracksTest, InstantEaseHoldsTheValueUntilTheNextKey) {
    timelines->play("all");
    frames(3);
    // At 0.375 s the key at 0.5 s, which sets 0, is still ahead. Any blending towards it would
    // already show less than 255.
    EXPECT_EQ(sprite->opacity(), 255);
}

// Tracks leave a property alone where their keys have nothing more to say, so the game may
// change it meanwhile.
TEST_F(TimelineTracksTest, TracksOnlyActWhereTheirKeysSpeak) {
    root->setRotation(45);
    timelines->play("late");
    frames(2);
    EXPECT_FLOAT_EQ(root->rotation(), 45.0f) << "before the first key";
    frames(2);
    EXPECT_FLOAT_EQ(root->rotation(), 10.0f);
    frames(2);
    EXPECT_FLOAT_EQ(root->rotation(), 15.0f);

    timelines->play("all");
    frames(2);
    sprite->setVisible(false);  // between the visibility keys
    // This brings the run to 0.625 s. The sprite was made visible at the start and its next key
    // comes at 0.75 s; a track that wrote its value each frame would have shown the sprite again
    // by now.
    frames(3);
    sprite->setOpacity(77);  // after the last opacity key
    EXPECT_FALSE(sprite->isVisible());
    frames(3);
    EXPECT_EQ(sprite->opacity(), 77);
    EXPECT_FALSE(sprite->isVisible());
}

TEST_F(TimelineTracksTest, ATweenGlidesToTheFirstFrameBeforeTheTimeline) {
    sprite->setPosition(40, 40);
    // The glide comes before the timeline and adds to its length: four frames from (40, 40) to the
    // first key at (0, 0), then eight frames for the timeline itself, twelve in all. Unlike a
    // plain play(), nothing jumps at the call.
    timelines->play("all", 0.5f);
    EXPECT_EQ(sprite->position(), eg::Vec2(40, 40));
    frames(2);
    EXPECT_EQ(sprite->position(), eg::Vec2(20, 20));
    frames(2);
    EXPECT_EQ(sprite->position(), eg::Vec2(0, 0));
    frames(4);
    EXPECT_EQ(sprite->position(), eg::Vec2(50, 25));
    frames(4);
    EXPECT_FALSE(timelines->isRunning());
}

// Kept still, the motion tracks show their last key from the first frame of a run (with or
// without a tween) and never a value between, while colour keeps following its keys.
TEST_F(TimelineTracksTest, KeptStillTimelinesMoveNothingButStillChangeColour) {
    // The setting is static and shared by all timelines, so the destructor clears it however the
    // test ends.
    struct StillGuard {
        StillGuard() { eg::Timeline::setStill(true); }
        ~StillGuard() { eg::Timeline::setStill(false); }
    } still;
    for (const float tween : {0.0f, 0.5f}) {
        SCOPED_TRACE(tween);
        // The second round starts where the first one ended, on the last keys. Without this reset
        // its checks would hold even if play() did nothing.
        sprite->setPosition(40, 40);
        sprite->setColor({0, 0, 0});
        timelines->play("all", tween);
        std::vector<eg::Color3B> colours;
        // Fourteen frames outlast both rounds, eight frames without the tween and twelve with it.
        for (int frame = 0; frame < 14; ++frame) {
            SCOPED_TRACE(frame);
            // Without a tween play() applies the last keys at once. With one, the sprite is still
            // at its old place until the first frame has run, so that single look is skipped.
            if (frame > 0 || tween == 0.0f) {
                EXPECT_EQ(sprite->position(), eg::Vec2(100, 50));
                EXPECT_FLOAT_EQ(sprite->scaleX(), 3.0f);
                EXPECT_FLOAT_EQ(sprite->scaleY(), 5.0f);
                EXPECT_FLOAT_EQ(sprite->rotation(), 180.0f);
            }
            colours.push_back(sprite->color());
            frames(1);
        }
        EXPECT_FALSE(timelines->isRunning());
        EXPECT_EQ(sprite->color(), (eg::Color3B{200, 100, 50}));
        // The eighth-of-a-second steps land exactly on half time, so the middle colour is among
        // those recorded: after four frames without the tween and after eight with it.
        EXPECT_NE(std::find(colours.begin(), colours.end(), eg::Color3B{100, 50, 25}),
                  colours.end())
            << "the colour passed through its middle key";
    }
}

}  // namespace
