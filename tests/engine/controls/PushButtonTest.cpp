/*
 * Sends synthetic touches through the stage's input router to a push button and checks which
 * events its targets hear. The fixture puts one button in the scene and gives it a target for
 * every event, which appends the event's name and the current highlight to a log. Gesture cases
 * replay a path of points and compare the whole log, so both a missing and an extra event fail.
 * The other tests change one property of the button, such as its rotation, swallowing or looks,
 * and check what follows from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/PushButton.h"
#include "engine/input/InputRouter.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/SliceImage.h"
#include "engine/nodes/TextNode.h"
#include "support/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using Button = eg::PushButton;

// The router is looked up on each call, so no reference to it is kept from one test to the next.
eg::InputRouter& router() {
    return eg::Stage::instance().input();
}

// A value outside the eight named events becomes "other", which no expected list contains, so a
// stray event shows up as a mismatch in the log.
const char* eventName(Button::Event event) {
    switch (event) {
        case Button::TOUCH_DOWN:
            return "down";
        case Button::DRAG_INSIDE:
            return "drag-inside";
        case Button::DRAG_OUTSIDE:
            return "drag-outside";
        case Button::DRAG_ENTER:
            return "enter";
        case Button::DRAG_EXIT:
            return "exit";
        case Button::TOUCH_UP_INSIDE:
            return "up-inside";
        case Button::TOUCH_UP_OUTSIDE:
            return "up-outside";
        case Button::TOUCH_CANCEL:
            return "cancel";
        default:
            return "other";
    }
}

class ButtonTest : public EngineTest {
protected:
    // The base set-up has to come first: the button is added to a scene that this class never
    // creates.
    void SetUp() override {
        EngineTest::SetUp();
        button = eg::create<Button>();
        button->setPreferredSize({100, 40});
        button->setPosition(200, 300);  // centre anchor: covers x 150..250, y 280..320
        scene->addChild(button);
        button->addTarget(
            nullptr,
            [this](eg::Object* sender, Button::Event event) {
                // A failed ASSERT_EQ returns from the lambda, so an event with the wrong sender
                // also leaves no entry in the log.
                ASSERT_EQ(sender, button);
                log.push_back(std::string(eventName(event)) +
                              (button->isHighlighted() ? "+" : "-"));
            },
            Button::ALL_EVENTS);
    }

    // Not an owning pointer: the scene keeps the button alive once the release pool has let go of
    // it.
    Button* button = nullptr;
    std::vector<std::string> log;
};

// One gesture and the exact log it must leave. The path needs at least one point, because its
// front and back are read unconditionally; an empty expected list means the button must hear
// nothing.
struct GestureCase {
    const char* name;
    std::vector<eg::Vec2> path;  // began, moves..., ended
    std::vector<std::string> expected;
};

// "+" / "-": the highlight the handler sees, already updated for the event.
const GestureCase kGestures[] = {
    {"tap inside", {{200, 300}, {200, 300}}, {"down+", "up-inside-"}},
    {"press outside is not claimed", {{10, 10}, {10, 10}}, {}},
    {"slide out and back in",
     {{200, 300}, {400, 300}, {210, 300}, {210, 300}},
     {"down+", "exit-", "drag-outside-", "enter+", "drag-inside+", "up-inside-"}},
    {"release outside",
     {{200, 300}, {400, 300}, {400, 300}},
     {"down+", "exit-", "drag-outside-", "up-outside-"}},
};

class ButtonGestureTest : public ButtonTest, public ::testing::WithParamInterface<GestureCase> {};

// In "slide out and back in", x goes from 200 to 400, past the button's right edge at 250, so the
// exit comes before the first outside drag. The move to 210 brings the enter before the inside
// drag, and the end at 210 counts as inside.
TEST_P(ButtonGestureTest, EventsFollowTheFingerWithTheHighlightAlreadySet) {
    const GestureCase& c = GetParam();
    router().touchBegan(0, c.path.front());
    // The last point is left for touchEnded. A path of two points therefore sends no move at all,
    // and one of four sends two.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
        router().touchMoved(0, c.path[i]);
    }
    router().touchEnded(0, c.path.back());
    EXPECT_EQ(log, c.expected) << c.name;
    EXPECT_FALSE(button->isHighlighted());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonGestureTest, ::testing::ValuesIn(kGestures));

TEST_F(ButtonTest, DisabledOrHiddenButtonsIgnoreTouches) {
    button->setEnabled(false);
    EXPECT_EQ(button->state(), Button::DISABLED);
    router().touchBegan(0, {200, 300});
    router().touchEnded(0, {200, 300});
    // Enabled again before the scene is hidden, so only the hidden parent can be the reason the
    // second touch is ignored.
    button->setEnabled(true);
    scene->setVisible(false);
    router().touchBegan(0, {200, 300});
    router().touchEnded(0, {200, 300});
    EXPECT_TRUE(log.empty());
}

// Turned, the button covers x 180..220 and y 250..350. The point (200, 345) hits only the turned
// shape and (240, 300) only the unturned one, so a test that ignored the rotation would get both
// touches wrong.
TEST_F(ButtonTest, HitTestUsesTheFullTransform) {
    button->setRotation(90);  // now 40 wide, 100 tall around (200, 300)
    router().touchBegan(0, {200, 345});
    router().touchEnded(0, {200, 345});
    router().touchBegan(0, {240, 300});
    router().touchEnded(0, {240, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"down+", "up-inside-"}));
}

TEST_F(ButtonTest, CancelClearsTheHighlight) {
    router().touchBegan(0, {200, 300});
    router().touchCancelled(0, {200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"down+", "cancel-"}));
}

// The fixture's binding covers all events and the new one a single event, hence the count of two.
// Removing by mask takes that event out of the wide binding without dropping it, so the press is
// still logged while the release reaches nobody.
TEST_F(ButtonTest, RemovingTargetsForAMaskKeepsOtherEvents) {
    int upInside = 0;
    button->addTarget(
        scene, [&](eg::Object*, Button::Event) { ++upInside; }, Button::TOUCH_UP_INSIDE);
    EXPECT_EQ(button->bindingCount(Button::TOUCH_UP_INSIDE), 2u);
    button->removeTargets(Button::TOUCH_UP_INSIDE);
    EXPECT_EQ(button->bindingCount(Button::TOUCH_UP_INSIDE), 0u);
    EXPECT_EQ(button->bindingCount(Button::TOUCH_DOWN), 1u);
    router().touchBegan(0, {200, 300});
    router().touchEnded(0, {200, 300});
    EXPECT_EQ(upInside, 0);
    EXPECT_EQ(log, std::vector<std::string>{"down+"});
}

TEST_F(ButtonTest, SwallowSwitchDecidesWhetherLowerListenersHear) {
    auto* below = eg::create<eg::Node>();
    scene->addChild(below, -1);
    int heard = 0;
    auto* handler = eg::create<eg::TouchHandler>();
    // Counts without looking at the position, so a count of zero can only mean that the touch
    // never came this far.
    handler->began = [&](const eg::Touch&) {
        ++heard;
        return true;
    };
    router().addTouch(handler, below);
    EXPECT_TRUE(button->swallowTouches());
    router().touchBegan(0, {200, 300});
    router().touchEnded(0, {200, 300});
    EXPECT_EQ(heard, 0);
    button->setSwallowTouches(false);
    router().touchBegan(0, {200, 300});
    router().touchEnded(0, {200, 300});
    EXPECT_EQ(heard, 1);
}

TEST_F(ButtonTest, LooksFollowTheState) {
    auto* normal = eg::create<eg::SliceImage>();
    auto* pressed = eg::create<eg::SliceImage>();
    button->setBackground(Button::NORMAL, normal);
    button->setBackground(Button::HIGHLIGHTED, pressed);
    button->setTitle(Button::NORMAL, "OK");
    button->setTitle(Button::DISABLED, "...");
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    // The image has been given the button's preferred size.
    EXPECT_EQ(normal->preferredSize(), (eg::Size{100, 40}));
    EXPECT_EQ(button->titleLabel()->text(), "OK");

    // No title was set for the highlighted state, so the normal "OK" stays while the background
    // changes.
    button->setHighlighted(true);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_EQ(button->titleLabel()->text(), "OK");

    button->setEnabled(false);  // no disabled background: the normal one stands in
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(button->titleLabel()->text(), "...");
    EXPECT_FALSE(button->isHighlighted());
}

// Under a larger text size the title grows only as far as the button holds it.
TEST_F(ButtonTest, TheTitleGrowsUnderTheTextSizeOnlyWithinTheButton) {
    // The text scale is set on the class and not on one label. The destructor puts it back however
    // the test is left, so later tests measure text at scale 1.
    struct ScaleGuard {
        ~ScaleGuard() { eg::TextNode::setTextScale(1.0f); }
    } restore;
    eg::TextNode::setTextScale(1.5f);
    const struct {
        const char* title;
        bool grows;
    } cases[] = {{"OK", true}, {"A much longer caption", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        button->setTitle(Button::NORMAL, c.title);
        eg::TextNode* label = button->titleLabel();
        EXPECT_EQ(label->fitWidth(), 100.0f);
        EXPECT_EQ(label->fitHeight(), 40.0f);
        // Compares two truth values: the short title must be shown above its base size, and the
        // long one must not be.
        EXPECT_EQ(label->shownFontSize() > label->fontSize(), c.grows);
        if (c.grows) {
            // Half a unit of slack over the 100 by 40 box allows for rounding in the measured
            // text.
            EXPECT_LE(label->contentSize().width, 100.5f);
            EXPECT_LE(label->contentSize().height, 40.5f);
        }
    }
}

TEST_F(ButtonTest, HandlerMayRemoveTheButton) {
    button->addTarget(
        nullptr, [this](eg::Object*, Button::Event) { button->removeFromParent(); },
        Button::TOUCH_UP_INSIDE);
    // A frame lets the release pool drop its reference, leaving the scene as the only holder. The
    // removal in the handler then gives up the last one while the event is still being delivered.
    frames(1);
    router().touchBegan(0, {200, 300});
    router().touchEnded(0, {200, 300});
    EXPECT_EQ(scene->childCount(), 0u);
}

}  // namespace
