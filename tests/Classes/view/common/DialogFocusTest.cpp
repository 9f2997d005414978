/*
 * Drives the keyboard focus of dialogs with real key events and reads back which button is focused
 * or was pressed. The fixture writes one screen file under two names, so the same screen can be
 * opened twice, one dialog above the other. Keys go through the stage's input router to the focus
 * object held by the dialog manager; a pressed button's handler then writes the dialog's and the
 * button's name to the journal. Tests call taken() before the keys that matter, so that only later
 * presses are compared.
 */
#include "view/common/DialogFocus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/controls/PushButton.h"
#include "engine/controls/TapMenu.h"
#include "engine/controls/VScroller.h"
#include "engine/input/KeyCode.h"
#include "support/DialogFixture.h"
#include "view/common/FocusOrder.h"
#include "view/common/FocusRing.h"

namespace {

using dialogtest::DialogTest;
using dialogtest::journal;
using Lines = std::vector<std::string>;

// A screen whose every button notes its name when pressed; its close button also closes it.
class FocusScreen : public CCBDialog {
public:
    FocusScreen() { m_bRemoveOnDisappear = true; }

    // One handler serves every button. The name is captured by value because the handler runs long
    // after this call has returned, when the reference could dangle.
    MenuHandler resolveMenu(const std::string& name) override {
        return [this, name](eg::Node* sender) {
            if (!IsCanOperate()) {
                return;
            }
            // Noted before the closing starts, so the close button leaves an entry too. The entry
            // holds the node's name, such as "focus_layer close", while the test below it compares
            // the handler's name.
            journal().push_back(getName() + " " + sender->name());
            if (name == "onClose") {
                PlayDisappear();
            }
        };
    }
};

class DialogFocusTest : public DialogTest {
protected:
    static constexpr const char* FOCUS = "ccbs/focus_layer.ccbi";
    static constexpr const char* OTHER = "ccbs/other_layer.ccbi";

    // The base set-up comes first because the files are written into its screens directory. The
    // class must be registered before a dialog is opened, since the screen file refers to it by
    // name.
    void SetUp() override {
        DialogTest::SetUp();
        const std::string text =
            testsupport::readFile(WORDLOOM_TEST_DATA_DIR "/dialogs/focus_screen.ccbi");
        for (const char* file : {FOCUS, OTHER}) {
            std::ofstream(screens.path() / file) << text;
        }
        eg::SceneClassRegistry::shared().add("FocusScreen", eg::SceneFileFactory::of<FocusScreen>(
                                                                eg::SceneFileFactory::Kind::LAYER));
    }

    // Runs two frames before returning, so keys are sent to a dialog that has already been through
    // the frame loop.
    CCBDialog* open(const std::string& file) {
        CCBDialog* dialog = CCBDialogManager::PushDialog(file);
        frames(2);
        return dialog;
    }

    // Sends the key down and up at once, with no frame between, so a test sees the effect of the
    // key handling alone.
    static void press(int code) {
        eg::InputRouter& input = eg::Stage::instance().input();
        input.keyPressed(code);
        input.keyReleased(code);
    }

    // Dereferenced unchecked: the manager must have a focus object even when no dialog is open, as
    // the closing test reads it with an empty stack.
    static DialogFocus& focus() { return *CCBDialogManager::GetFocus(); }

    // The focused button's name, "-" for none.
    static std::string focusedName() {
        const eg::Node* node = focus().focused();
        return node == nullptr ? "-" : node->name();
    }

    // The focused names after each of `keys`.
    static Lines walk(const std::vector<int>& keys) {
        // Holds one entry per key, so a key that doesn't move the focus repeats the previous name.
        Lines names;
        for (const int code : keys) {
            press(code);
            names.push_back(focusedName());
        }
        return names;
    }
};

constexpr int TAB = eg::KEY_TAB;
constexpr int BACK = eg::KEY_BACK_TAB;

// One row of the order test: prepare changes the freshly opened dialog before the first key, and
// focused lists the expected name after each key.
struct OrderCase {
    const char* what;
    std::function<void(CCBDialog*)> prepare;
    std::vector<int> keys;
    Lines focused;
};

void none(CCBDialog*) {}

eg::Node* named(CCBDialog* dialog, const std::string& name) {
    // A std::function, because the lambda has to call itself. The search is depth first and tests
    // a node before its children, so the first match in child order wins; without a match it gives
    // null, which callers here don't expect.
    std::function<eg::Node*(eg::Node*)> search = [&](eg::Node* node) -> eg::Node* {
        if (node->name() == name) {
            return node;
        }
        for (eg::Node* child : node->children()) {
            if (eg::Node* found = search(child)) {
                return found;
            }
        }
        return nullptr;
    };
    return search(dialog);
}

// The untouched screen has six stops, so the seventh Tab is back on the first. As the focus starts
// on nothing, the first Tab lands on the first stop and the first Shift+Tab on the last.
const OrderCase kOrder[] = {
    {"Tab reads rows top down, each left to right, and wraps",
     none,
     {TAB, TAB, TAB, TAB, TAB, TAB, TAB},
     {"top_left", "top_right", "middle", "item", "ok", "close", "top_left"}},
    {"Shift+Tab starts at the last and goes back",
     none,
     {BACK, BACK, BACK},
     {"close", "ok", "item"}},
    {"Down and Right go on, Up and Left go back",
     none,
     {eg::KEY_DOWN, eg::KEY_RIGHT, eg::KEY_UP, eg::KEY_LEFT, eg::KEY_LEFT},
     {"top_left", "top_right", "top_left", "close", "ok"}},
    {"a hidden button is skipped",
     [](CCBDialog* d) { named(d, "middle")->setVisible(false); },
     {TAB, TAB, TAB},
     {"top_left", "top_right", "item"}},
    {"a disabled button is skipped",
     [](CCBDialog* d) { dynamic_cast<eg::PushButton*>(named(d, "top_right"))->setEnabled(false); },
     {TAB, TAB},
     {"top_left", "middle"}},
    {"items of a hidden menu are skipped",
     [](CCBDialog* d) { named(d, "menu")->setVisible(false); },
     {TAB, TAB, TAB, TAB},
     {"top_left", "top_right", "middle", "ok"}},
    {"items of a disabled menu are skipped",
     [](CCBDialog* d) { dynamic_cast<eg::TapMenu*>(named(d, "menu"))->setEnabled(false); },
     {BACK, BACK, BACK},
     {"close", "ok", "middle"}},
    {"a button drawn above others that keeps its touches covers them",
     [](CCBDialog* d) {
         // Centred on (270, 500) and 300 wide and high, it spans x 120 to 420 and y 350 to 650.
         // That takes "middle" and "item" out of the order, and the cover itself is visited in
         // their place.
         auto* cover = eg::create<eg::PushButton>();
         cover->setPreferredSize({300, 300});
         cover->setAnchor({0.5f, 0.5f});
         cover->setPosition(270, 500);
         cover->setName("cover");
         d->addChild(cover);
     },
     {TAB, TAB, TAB, TAB},
     {"top_left", "top_right", "cover", "ok"}},
    {"a backdrop over the whole window covers everything and is no target itself",
     [](CCBDialog* d) {
         // As large as the window and anchored at its lower left corner, so no button is left
         // uncovered and both directions find nothing.
         auto* backdrop = eg::create<eg::PushButton>();
         backdrop->setPreferredSize({540, 960});
         backdrop->setAnchor({0.0f, 0.0f});
         backdrop->setName("backdrop");
         d->addChild(backdrop);
     },
     {TAB, BACK},
     {"-", "-"}},
    {"a button that lets touches through covers nothing",
     [](CCBDialog* d) {
         // Same size as the backdrop above; only the swallow setting differs, which shows that
         // covering depends on keeping touches and not on size.
         auto* catcher = eg::create<eg::PushButton>();
         catcher->setPreferredSize({540, 960});
         catcher->setAnchor({0.0f, 0.0f});
         catcher->setSwallowTouches(false);
         d->addChild(catcher);
     },
     {TAB, TAB},
     {"top_left", "top_right"}},
};

// A list 100 points high at the bottom of the screen holding two rows, one in its view and
// one above it.
eg::VScroller* addList(CCBDialog* dialog) {
    // The view shows y 0 to 100 of a container 200 high. Rows are 40 high and centred on their
    // position, so the one at 50 spans 30 to 70, in view, and the one at 150 spans 130 to 170,
    // above it.
    auto* list = eg::create<eg::VScroller>();
    list->setViewSize({540, 100});
    dialog->addChild(list);
    list->container()->setContentSize({540, 200});
    for (auto [name, y] : {std::pair{"shown_row", 50.0f}, std::pair{"scrolled_row", 150.0f}}) {
        auto* row = eg::create<eg::PushButton>();
        row->setPreferredSize({100, 40});
        row->setAnchor({0.5f, 0.5f});
        row->setPosition(270, y);
        row->setName(name);
        list->addChild(row);
    }
    return list;
}

class FocusOrderTest : public DialogFocusTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FocusOrderTest, VisitsThePressableButtonsInReadingOrder) {
    const OrderCase& c = GetParam();
    CCBDialog* dialog = open(FOCUS);
    // The dialog is changed after it is open, so the order has to come from the buttons' state
    // when a key arrives.
    c.prepare(dialog);
    EXPECT_EQ(focusedName(), "-") << "the focus starts on nothing";
    taken();
    EXPECT_EQ(walk(c.keys), c.focused) << c.what;
    EXPECT_EQ(taken(), Lines{}) << "moving the focus presses nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusOrderTest, ::testing::ValuesIn(kOrder));

TEST_F(DialogFocusTest, ARowOutOfItsListsViewIsVisitedAndScrolledIn) {
    CCBDialog* dialog = open(FOCUS);
    eg::VScroller* list = addList(dialog);
    // Going backwards starts at the lowest button, so the list's lower row comes first, then the
    // row above it, then the screen's own last button.
    EXPECT_EQ(walk({BACK, BACK, BACK}), (Lines{"shown_row", "scrolled_row", "close"}));
    // The row above the view came down into it: the list moved by 70 of its 100 points.
    EXPECT_FLOAT_EQ(list->container()->position().y, -70.0f);
    const eg::Rect row = FocusOrder::worldBox(named(dialog, "scrolled_row"));
    EXPECT_GE(row.minY(), 0.0f);
    EXPECT_LE(row.maxY(), 100.0f);
    EXPECT_EQ(walk({TAB, TAB}), (Lines{"scrolled_row", "shown_row"}));
    // With the list at minus 70 the lower row spans minus 40 to 0. Moving to minus 30 puts its
    // bottom edge at 0, the smallest move that shows it whole.
    EXPECT_FLOAT_EQ(list->container()->position().y, -30.0f)
        << "and up again, just far enough, for the lower row";
}

TEST_F(DialogFocusTest, EnterAndSpacePressTheFocusedButtonAndEnterAloneTheDefaultOne) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        Lines pressed;
    };
    const Case cases[] = {
        {"Enter without focus presses the confirming button", {eg::KEY_ENTER}, {"focus_layer ok"}},
        {"Space without focus presses nothing", {eg::KEY_SPACE}, {}},
        {"Enter presses the focused one", {TAB, TAB, eg::KEY_ENTER}, {"focus_layer top_right"}},
        {"Space presses the focused one", {TAB, TAB, TAB, eg::KEY_SPACE}, {"focus_layer middle"}},
        {"a focused menu item is activated",
         {BACK, BACK, BACK, eg::KEY_ENTER},
         {"focus_layer item"}},
        {"the focus stays for the next press",
         {TAB, eg::KEY_ENTER, eg::KEY_SPACE},
         {"focus_layer top_left", "focus_layer top_left"}},
    };
    for (const Case& c : cases) {
        // Each case gets a newly opened dialog, so no focus is carried over from the case before.
        CCBDialog* dialog = open(FOCUS);
        taken();
        for (const int code : c.keys) {
            press(code);
        }
        EXPECT_EQ(taken(), c.pressed) << c.what;
        // Guarded so that a case whose keys had closed the dialog would not pop something else.
        if (CCBDialogManager::IsTopDialog(dialog)) {
            CCBDialogManager::PopDialog();
        }
        frames(2);
    }
}

TEST_F(DialogFocusTest, AFocusedCloseButtonClosesAndTheFocusGoesWithTheDialog) {
    open(FOCUS);
    // One Shift+Tab from no focus reaches the last button, which is the close button.
    walk({BACK});
    ASSERT_EQ(focusedName(), "close");
    taken();
    press(eg::KEY_ENTER);
    EXPECT_EQ(taken(), Lines{"focus_layer close"});
    // Read straight after the key, with no frame run: the dialog has already left the stack.
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    EXPECT_EQ(focusedName(), "-");
    press(TAB);
    EXPECT_EQ(focusedName(), "-") << "no dialog, no focus";
}

TEST_F(DialogFocusTest, CoveringAndUncoveringADialogResetsItsFocus) {
    open(FOCUS);
    walk({TAB, TAB});
    ASSERT_EQ(focusedName(), "top_right");
    CCBDialog* above = open(OTHER);
    EXPECT_EQ(focusedName(), "-") << "the new top starts on nothing";
    // Twice round: only the top dialog's buttons, never the covered one's.
    for (int i = 0; i < 12; ++i) {
        press(TAB);
        ASSERT_NE(focus().focused(), nullptr);
        // Both dialogs come from the same file and share their button names, so a name can't tell
        // them apart. Being below the upper dialog in the node tree can.
        EXPECT_TRUE(FocusOrder::isShownUnder(focus().focused(), above)) << focusedName();
    }
    CCBDialogManager::PopDialog();
    EXPECT_EQ(focusedName(), "-") << "uncovered: the focus starts on nothing again";
    taken();
    // Had the old focus come back, this would press "top_right" instead of the default button.
    press(eg::KEY_ENTER);
    EXPECT_EQ(taken(), Lines{"focus_layer ok"}) << "so Enter presses the default button";
}

TEST_F(DialogFocusTest, AButtonHiddenWhileFocusedLosesTheFocusAndTabGoesOnFromTheStart) {
    CCBDialog* dialog = open(FOCUS);
    walk({TAB, TAB, TAB});
    ASSERT_EQ(focusedName(), "middle");
    named(dialog, "middle")->setVisible(false);
    // No frame runs between hiding the button and this read, so the loss must not wait for an
    // update.
    EXPECT_EQ(focusedName(), "-");
    taken();
    press(eg::KEY_ENTER);
    EXPECT_EQ(taken(), Lines{"focus_layer ok"});
    press(TAB);
    EXPECT_EQ(focusedName(), "top_left");
}

TEST_F(DialogFocusTest, ADialogThatUsesTheArrowKeysKeepsThemAndTabStillMoves) {
    CCBDialog* dialog = open(FOCUS);
    dialog->setUsesArrowKeys(true);
    std::vector<int> heard;
    auto* keys = eg::create<eg::KeyHandler>();
    // Records key releases by reference into a local, so the handler must be removed before the
    // test returns.
    keys->released = [&heard](int code) { heard.push_back(code); };
    eg::Stage::instance().input().addKeys(keys, dialog);
    // Down and Right leave the focus on nothing, Tab moves it to the first button, and Up leaves
    // it there.
    EXPECT_EQ(walk({eg::KEY_DOWN, eg::KEY_RIGHT, TAB, eg::KEY_UP}),
              (Lines{"-", "-", "top_left", "top_left"}));
    EXPECT_EQ(heard, (std::vector<int>{eg::KEY_DOWN, eg::KEY_RIGHT, eg::KEY_UP}))
        << "the dialog hears its arrows, never the focus's Tab";
    eg::Stage::instance().input().removeKeys(keys);
}

TEST_F(DialogFocusTest, TheRingSurroundsTheFocusedButtonAboveEveryDialogAndHidesWithoutFocus) {
    CCBDialog* dialog = open(FOCUS);
    FocusRing* ring = focus().ring();
    EXPECT_EQ(ring->parent(), root);
    EXPECT_GT(ring->localZOrder(), dialog->localZOrder());
    EXPECT_FALSE(ring->isVisible());
    walk({TAB, TAB, TAB});
    // The ring is checked after a frame, both for appearing here and for hiding below.
    frames(1);
    ASSERT_TRUE(ring->isVisible());
    const eg::Rect box = FocusOrder::worldBox(named(dialog, "middle"));
    // The outer dark band starts this far outside the button on every side.
    const float outset = FocusRing::GAP + 2 * FocusRing::DARK_WIDTH + FocusRing::BRIGHT_WIDTH;
    // The limits start beyond any real coordinate, so the first strip replaces them all.
    float low = 1e9f;
    float left = 1e9f;
    float high = -1e9f;
    float right = -1e9f;
    for (const eg::Node* strip : ring->children()) {
        // Strips are placed in the ring's coordinates and the button's box is in world ones.
        // Adding the size to the position takes the position as a strip's lower left corner.
        const eg::Vec2 at = ring->toWorld(strip->position());
        low = std::min(low, at.y);
        left = std::min(left, at.x);
        high = std::max(high, at.y + strip->contentSize().height);
        right = std::max(right, at.x + strip->contentSize().width);
    }
    EXPECT_FLOAT_EQ(left, box.minX() - outset);
    EXPECT_FLOAT_EQ(low, box.minY() - outset);
    EXPECT_FLOAT_EQ(right, box.maxX() + outset);
    EXPECT_FLOAT_EQ(high, box.maxY() + outset);
    named(dialog, "middle")->setVisible(false);
    frames(1);
    EXPECT_FALSE(ring->isVisible()) << "the focused button went away";
}

}  // namespace
