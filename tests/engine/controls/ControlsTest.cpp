/*
 * Drives the controls with touches sent straight to the stage's input router, as a finger would.
 * The router hands a touch to a control that claims it, and the control follows it until the
 * release. The menu tests look at selection and callbacks, the scroller tests at the container's y
 * position, which is the scroll offset. Dragging alone needs no frames, but springing back and
 * gliding do, so those tests also let time pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/PushButton.h"
#include "engine/controls/TapItem.h"
#include "engine/controls/TapMenu.h"
#include "engine/controls/VScroller.h"
#include "engine/input/InputRouter.h"
#include "support/EngineFixture.h"

namespace {

using enginetest::EngineTest;

eg::InputRouter& router() {
    return eg::Stage::instance().input();
}

eg::Node* sized(eg::Size size) {
    auto* node = eg::create<eg::Node>();
    node->setContentSize(size);
    return node;
}

// The item is chosen by where the finger lets go, not by where it went down. Selecting swaps the
// two looks, and the callback receives the item itself as sender.
TEST_F(EngineTest, MenuActivatesTheItemTheFingerIsReleasedOn) {
    auto* menu = eg::create<eg::TapMenu>();
    scene->addChild(menu);
    std::vector<eg::Object*> activated;
    auto* close = eg::create<eg::TapItem>();
    close->setNormalLook(sized({50, 50}));
    close->setSelectedLook(sized({50, 50}));
    close->setPosition(100, 100);  // covers 75..125
    close->setCallback([&](eg::Object* sender) { activated.push_back(sender); });
    menu->addChild(close);

    router().touchBegan(0, {100, 100});
    EXPECT_TRUE(close->isSelected());
    EXPECT_TRUE(close->selectedLook()->isVisible());
    EXPECT_FALSE(close->normalLook()->isVisible());
    router().touchEnded(0, {100, 100});
    EXPECT_EQ(activated, std::vector<eg::Object*>{close});
    EXPECT_FALSE(close->isSelected());

    // Slide off before releasing: nothing happens.
    router().touchBegan(0, {100, 100});
    router().touchMoved(0, {300, 300});
    EXPECT_FALSE(close->isSelected());
    router().touchEnded(0, {300, 300});
    EXPECT_EQ(activated.size(), 1u);

    // Disabled items and touches beside the items are not claimed.
    close->setEnabled(false);
    router().touchBegan(0, {100, 100});
    EXPECT_FALSE(router().isTouchClaimed(0));
    router().touchEnded(0, {100, 100});
    EXPECT_EQ(activated.size(), 1u);
}

// Gives each test a 400 high view over content 1000 high. Offsets run from 400 - 1000 = -600, the
// top of the content, to 0, its bottom.
class ScrollerTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since it provides the scene the scroller is added to.
        EngineTest::SetUp();
        scroller = eg::create<eg::VScroller>();
        scroller->setViewSize({300, 400});
        scroller->setPosition(100, 100);  // view covers x 100..400, y 100..500
        scene->addChild(scroller);
        scroller->container()->setContentSize({300, 1000});
        scroller->container()->setPosition(0, -600);  // top of the content at the view's top
    }

    // Moves the finger in equal steps without any frame in between. The last step lands on the end
    // point, so the release adds no movement.
    void drag(eg::Vec2 from, eg::Vec2 to, int steps = 10) {
        router().touchBegan(0, from);
        for (int i = 1; i <= steps; ++i) {
            router().touchMoved(0, from + (to - from) * (static_cast<float>(i) / steps));
        }
        router().touchEnded(0, to);
    }

    float offset() const { return scroller->container()->position().y; }

    eg::VScroller* scroller = nullptr;
};

TEST_F(ScrollerTest, RangeKeepsTheContentInsideTheView) {
    EXPECT_FLOAT_EQ(scroller->minOffset(), -600.0f);
    EXPECT_FLOAT_EQ(scroller->maxOffset(), 0.0f);
    scroller->container()->setContentSize({300, 100});
    // The content's top edge is at -600 + 1000 = 400, the height of the view.
    EXPECT_FLOAT_EQ(scroller->minOffset(), 300.0f);
    EXPECT_FLOAT_EQ(scroller->maxOffset(), 300.0f);
}

TEST_F(ScrollerTest, ChildrenGoIntoTheContainer) {
    auto* cell = eg::create<eg::Node>();
    scroller->addChild(cell);
    // A child added to the scroller becomes the container's, so it moves with the content.
    EXPECT_EQ(cell->parent(), scroller->container());
    scroller->removeAllChildren();
    EXPECT_EQ(scroller->container()->childCount(), 0u);
    EXPECT_EQ(scroller->childCount(), 1u);  // the container itself stays
}

TEST_F(ScrollerTest, DraggingMovesTheContentAndBouncesBackFromTheEnds) {
    // The finger goes up by 100, so the offset goes from -600 to -500. The next drag takes it back
    // to the end, and the third pulls 150 beyond it.
    drag({200, 200}, {200, 300});
    EXPECT_FLOAT_EQ(offset(), -500.0f);
    // Dragging down past the top: overscroll at half speed, then spring back.
    drag({200, 200}, {200, 100}, 1);
    drag({200, 300}, {200, 150});
    EXPECT_LT(offset(), -600.0f);
    // Following the finger in full would give -750, so the offset must stay above that.
    EXPECT_GT(offset(), -600.0f - 150.0f);
    frames(10);
    EXPECT_FLOAT_EQ(offset(), -600.0f);
}

TEST_F(ScrollerTest, WithoutBounceTheContentStopsAtTheEnds) {
    scroller->setBounce(false);
    drag({200, 200}, {200, 100});
    EXPECT_FLOAT_EQ(offset(), -600.0f);
}

TEST_F(ScrollerTest, ADragTakesTheTouchFromANonSwallowingCellButton) {
    auto* cell = eg::create<eg::PushButton>();
    cell->setPreferredSize({300, 100});
    cell->setPosition(150, 950);  // near the top of the content, visible in the view
    // Lets the scroller see the same touch as the button, which it needs to notice a drag that
    // starts on a cell.
    cell->setSwallowTouches(false);
    scroller->addChild(cell);
    std::vector<std::string> events;
    cell->addTarget(
        nullptr,
        [&](eg::Object*, eg::PushButton::Event e) {
            events.push_back(e == eg::PushButton::TOUCH_UP_INSIDE ? "tap"
                             : e == eg::PushButton::TOUCH_CANCEL  ? "cancel"
                                                                  : "");
        },
        eg::PushButton::TOUCH_UP_INSIDE | eg::PushButton::TOUCH_CANCEL);
    // Cell centre in the world: (100 + 150, 100 - 600 + 950) = (250, 450).
    router().touchBegan(0, {250, 450});
    // A wobble of 2 points still counts as a tap.
    router().touchEnded(0, {250, 452});
    EXPECT_EQ(events, std::vector<std::string>{"tap"});

    events.clear();
    // Moving 30 points turns the touch into a drag: the button gets a cancel in place of a tap,
    // and the content follows in full, from -600 to -570.
    drag({250, 450}, {250, 480});
    EXPECT_EQ(events, std::vector<std::string>{"cancel"});
    EXPECT_FLOAT_EQ(offset(), -570.0f);
}

// One finger move per frame, then the release.
void frameByFrameDrag(eg::Vec2 from, float stepY, int steps) {
    router().touchBegan(0, from);
    eg::Vec2 at = from;
    for (int i = 0; i < steps; ++i) {
        at.y += stepY;
        router().touchMoved(0, at);
        // The frame between moves lets time pass, so the finger has a speed: a step of 10 points
        // at 30 frames a second is 300 points per second.
        eg::Stage::instance().tick(1.0f / 30.0f);
    }
    router().touchEnded(0, at);
}

TEST_F(ScrollerTest, AQuickReleaseGlidesOnAndSlowsDownInsideTheRange) {
    frameByFrameDrag({200, 150}, 10.0f, 10);  // 300 points per second at release
    const float released = offset();
    EXPECT_FLOAT_EQ(released, -500.0f);
    EXPECT_TRUE(scroller->isGliding());
    frames(1);
    const float firstStep = offset() - released;
    EXPECT_GT(firstStep, 5.0f);
    frames(1);
    // The second frame has to cover less ground than the first.
    EXPECT_LT(offset() - released - firstStep, firstStep);  // slowing down
    // Three seconds are enough for the glide to end by itself.
    frames(90);
    EXPECT_FALSE(scroller->isGliding());
    EXPECT_GT(offset(), released + 20.0f);
    EXPECT_LE(offset(), scroller->maxOffset());

    // A new touch stops a glide at once.
    frameByFrameDrag({200, 150}, -10.0f, 10);
    EXPECT_TRUE(scroller->isGliding());
    router().touchBegan(0, {200, 300});
    EXPECT_FALSE(scroller->isGliding());
    router().touchEnded(0, {200, 300});
}

TEST_F(ScrollerTest, ASlowReleaseStopsWhereTheFingerLeft) {
    frameByFrameDrag({200, 150}, 1.0f, 20);  // 30 points per second
    // Too slow for a glide, so the content must stay exactly where it was released.
    EXPECT_FALSE(scroller->isGliding());
    const float released = offset();
    frames(10);
    EXPECT_FLOAT_EQ(offset(), released);
}

TEST_F(ScrollerTest, AGlideStopsAtTheEnd) {
    // The drag adds 10 × 15 = 150, so the release is at about -100, at 450 points per second. The
    // glide then meets the end at 0 and has to stop there.
    scroller->container()->setPosition(0, -250);
    frameByFrameDrag({200, 150}, 15.0f, 10);  // released inside the range, fast
    EXPECT_TRUE(scroller->isGliding());
    frames(60);
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_FALSE(scroller->isGliding());
}

TEST_F(ScrollerTest, TouchesOutsideTheViewAreNotClaimed) {
    // The view starts at (100, 100), so this point lies to the left of it and below.
    router().touchBegan(0, {50, 50});
    EXPECT_FALSE(router().isTouchClaimed(0));
    router().touchEnded(0, {50, 50});
}

}  // namespace
