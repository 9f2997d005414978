// Reduced motion on the puzzle screen, each case with the choice off and on: the idle hint
// button's wobble, a coin's flight to the counter (a fade at the counter instead), a particle
// burst started by a timeline, a dialog's appearance (a fade at full size instead of growing)
// and the praise (no pop, no rise).
#include "view/common/ReducedMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/QXClock.h"
#include "engine/effects/Emitter.h"
#include "game/RunningPuzzle.h"
#include "support/PuzzleScreenFixture.h"
#include "view/ccb_items/HintNode.h"
#include "view/common/QXPlayParticleClosure.h"
#include "view/common/SimpleAnim.h"
#include "view/game/Praise.h"

namespace {

class ReducedMotionTest : public puzzlescreentest::PuzzleScreenTest {
protected:
    void TearDown() override {
        ReducedMotion::setOn(false);
        PuzzleScreenTest::TearDown();
    }

    // What a node shows over the frames of an animation.
    struct Seen {
        std::vector<float> scales;
        std::vector<eg::Vec2> positions;
        std::vector<int> opacities;
    };
    static Seen watch(const eg::Node* node, int count) {
        Seen seen;
        for (int i = 0; i < count; ++i) {
            seen.scales.push_back(node->scale());
            seen.positions.push_back(node->position());
            seen.opacities.push_back(node->opacity());
            eg::Stage::instance().tick(1.0f / 30);
        }
        return seen;
    }
    template <class T>
    static bool allSame(const std::vector<T>& values) {
        return std::all_of(values.begin(), values.end(),
                           [&](const T& v) { return v == values.front(); });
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

TEST_F(ReducedMotionTest, ADialogGrowsInOrWithReducedMotionFadesInAtFullSize) {
    givePlayer(3, 40);
    runGame();
    for (const bool reduced : kChoices) {
        SCOPED_TRACE(reduced);
        ReducedMotion::setOn(reduced);
        CCBDialog* dialog = ViewManager::GetInstance()->showPause();
        ASSERT_NE(dialog, nullptr);
        // The panel: the dialog's child that fades as a whole.
        const auto& children = dialog->children();
        const auto panel = std::find_if(children.begin(), children.end(),
                                        [](const eg::Node* c) { return c->cascadeOpacity(); });
        ASSERT_NE(panel, children.end());
        const Seen seen = watch(*panel, 12);
        EXPECT_EQ(allSame(seen.scales), reduced);
        if (reduced) {
            EXPECT_FLOAT_EQ(seen.scales.front(), 1.0f);
        }
        EXPECT_LT(seen.opacities.front(), 255) << "it fades in either way";
        EXPECT_EQ(seen.opacities.back(), 255);
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(8);
    }
}

TEST_F(ReducedMotionTest, ThePraisePopsAndRisesOrWithReducedMotionOnlyFades) {
    givePlayer(3, 40);
    runGame();
    for (const bool reduced : kChoices) {
        SCOPED_TRACE(reduced);
        ReducedMotion::setOn(reduced);
        layer()->getPraise()->show(Praise::GREAT);
        const CCBAnimNode* praise = layer()->getPraise()->getNode(Praise::GREAT);
        ASSERT_NE(praise, nullptr);
        ASSERT_FALSE(praise->children().empty());
        const Seen seen = watch(praise->children().front(), 40);
        EXPECT_EQ(allSame(seen.scales), reduced);
        EXPECT_EQ(allSame(seen.positions), reduced);
        EXPECT_FALSE(allSame(seen.opacities)) << "it fades in and out either way";
    }
}

}  // namespace
