// Reduced motion on the puzzle screen, each case with the choice off and on: the idle hint
// button's wobble, a coin's flight to the counter (a fade at the counter instead) and a
// particle burst started by a timeline.
#include "view/common/ReducedMotion.h"

#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "engine/effects/Emitter.h"
#include "support/PuzzleScreenFixture.h"
#include "view/ccb_items/HintNode.h"
#include "view/common/QXPlayParticleClosure.h"
#include "view/common/SimpleAnim.h"

namespace {

class ReducedMotionTest : public puzzlescreentest::PuzzleScreenTest {
protected:
    void TearDown() override {
        ReducedMotion::setOn(false);
        PuzzleScreenTest::TearDown();
    }
};

const bool kChoices[] = {false, true};

TEST_F(ReducedMotionTest, TheIdleHintButtonWobblesOnlyWithFullMotion) {
    // Reduced first: the screen and its button stay from one case to the next.
    for (const bool reduced : {true, false}) {
        SCOPED_TRACE(reduced);
        ReducedMotion::setOn(reduced);
        QXClock::setFixed(1'000'000);
        givePlayer(3, 40);
        runGame();
        HintNode* hint = layer()->getHintNode();
        for (int i = 0; i < 11; ++i) {
            QXClock::advance(1);
            frames(8);
        }
        EXPECT_EQ(hint->lastAnimation() == "hint", !reduced);
        CCBDialogManager::PopAndRemoveAllDialog();
    }
}

TEST_F(ReducedMotionTest, ACoinFliesToTheCounterOrOnlyFadesThere) {
    givePlayer(3, 40);
    runGame();
    eg::Node* parent = layer();
    const eg::Vec2 from{100, 200};
    const eg::Vec2 to{400, 900};
    for (const bool reduced : kChoices) {
        SCOPED_TRACE(reduced);
        ReducedMotion::setOn(reduced);
        // Kept alive here, so that its removal at the end can be seen.
        eg::Retained<eg::Node> coin(eg::create<eg::Node>());
        coin->setVisible(false);
        const float duration = SimpleAnim::playFly(coin.get(), parent, from, to, 0.1f);
        EXPECT_FLOAT_EQ(duration,
                        0.1f + (reduced ? SimpleAnim::FADE_DURATION : SimpleAnim::FLY_DURATION));
        eg::Stage::instance().tick(0.1f + 0.15f);
        const eg::Vec2 at = parent->toWorld(coin->position());
        EXPECT_TRUE(coin->isVisible());
        if (reduced) {
            EXPECT_NEAR(at.x, to.x, 0.01f);
            EXPECT_NEAR(at.y, to.y, 0.01f);
            EXPECT_LT(coin->opacity(), 255);
            EXPECT_GT(coin->opacity(), 0);
        } else {
            EXPECT_GT(at.x, from.x);
            EXPECT_LT(at.x, to.x);
            EXPECT_EQ(coin->opacity(), 255);
        }
        eg::Stage::instance().tick(1.0f);
        EXPECT_EQ(coin->parent(), nullptr) << "removed at the end";
    }
}

TEST_F(ReducedMotionTest, ATimelinesParticleBurstStaysOffWithReducedMotion) {
    for (const bool reduced : kChoices) {
        SCOPED_TRACE(reduced);
        ReducedMotion::setOn(reduced);
        eg::Retained<eg::Emitter> burst(eg::create<eg::Emitter>());
        burst->setVisible(false);
        QXPlayParticleClosure closure("burst", {burst.get()});
        closure.onCallback(nullptr);
        EXPECT_EQ(burst->isVisible(), !reduced);
    }
}

}  // namespace
