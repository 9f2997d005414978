/*
 * Sends made-up touches and keys to the stage's input router and checks who hears them, and in
 * what order. Listeners are bound to nodes and asked topmost first; a claim decides which of them
 * get the later events of a touch, and swallowing decides whether lower ones are asked at all. The
 * listeners mostly write into vectors and counters on the test's stack, so no events may reach
 * them after the test body has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputRouter.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/LayerNode.h"
#include "support/EngineFixture.h"

namespace {

using enginetest::EngineTest;

eg::InputRouter& router() {
    return eg::Stage::instance().input();
}

struct ListenerSetup {
    int z;
    bool claims;
    bool swallows;
    int parent;  // index of an earlier listener, or -1 for the scene
};

// gotEnded serves for moved as well: both events go to the listeners that claimed the touch, in
// the order in which they were asked.
struct RoutingCase {
    const char* name;
    std::vector<ListenerSetup> listeners;
    std::vector<int> askedOnBegan;  // listener indices in the order they were asked
    std::vector<int> gotEnded;
};

// In the first case index 2 is asked first but does not claim, so the touch goes on to index 1,
// which takes it and hides it from index 0. In the last case the dialog (index 1, z 1001) beats
// the shade at 1000, and its button (index 2) lies above it as a child. The button's z of 0 counts
// just among the dialog's children, so it is asked first, claims and swallows.
const RoutingCase kRouting[] = {
    {"a claiming swallower hides the touch from every layer below",
     {{0, true, false, -1}, {1000, true, true, -1}, {1001, false, false, -1}},
     {2, 1},
     {1}},
    {"non-swallowing claimers all get the touch, topmost first",
     {{0, true, false, -1}, {5, true, false, -1}},
     {1, 0},
     {1, 0}},
    {"a rejected touch gets no ended", {{0, false, false, -1}}, {0}, {}},
    {"children above their parent, negative z below it",
     {{0, true, false, -1}, {1, true, false, 0}, {-1, true, false, 0}},
     {1, 0, 2},
     {1, 0, 2}},
    {"equal z: the later sibling is on top",
     {{3, true, false, -1}, {3, true, false, -1}},
     {1, 0},
     {1, 0}},
    {"a swallower that does not claim lets the touch through",
     {{0, true, false, -1}, {10, false, true, -1}},
     {1, 0},
     {0}},
    {"a dialog's button beats the shade, the shade beats lower dialogs",
     {{1000, true, true, -1}, {1001, false, false, -1}, {0, true, true, 1}, {998, true, true, -1}},
     {2},
     {2}},
};

class RoutingTest : public EngineTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(RoutingTest, TouchesFollowSceneGraphOrderWithClaimAndSwallow) {
    const RoutingCase& c = GetParam();
    std::vector<int> asked;
    std::vector<int> moved;
    std::vector<int> ended;
    std::vector<eg::Node*> nodes;
    for (std::size_t i = 0; i < c.listeners.size(); ++i) {
        const ListenerSetup& setup = c.listeners[i];
        auto* node = eg::create<eg::Node>();
        (setup.parent < 0 ? static_cast<eg::Node*>(scene) : nodes[setup.parent])
            ->addChild(node, setup.z);
        // Node positions in this list match the case's indices, so a later listener can name this
        // node as its parent.
        nodes.push_back(node);
        auto* handler = eg::create<eg::TouchHandler>();
        const int index = static_cast<int>(i);
        handler->began = [&asked, index, setup](const eg::Touch&) {
            asked.push_back(index);
            return setup.claims;
        };
        handler->moved = [&moved, index](const eg::Touch&) { moved.push_back(index); };
        handler->ended = [&ended, index](const eg::Touch&) { ended.push_back(index); };
        handler->setSwallow(setup.swallows);
        router().addTouch(handler, node);
    }
    router().touchBegan(0, {10, 10});
    router().touchMoved(0, {12, 10});
    router().touchEnded(0, {12, 10});
    EXPECT_EQ(asked, c.askedOnBegan) << c.name;
    EXPECT_EQ(moved, c.gotEnded) << c.name;
    EXPECT_EQ(ended, c.gotEnded) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutingTest, ::testing::ValuesIn(kRouting));

// A listener that counts what it hears and claims every touch.
struct Counter {
    int began = 0;
    int ended = 0;
    int cancelled = 0;
    // The callbacks hold a pointer to this Counter, so it must stay in place and outlive the
    // events sent to its listeners. Returning true from began claims the touch; without a claim,
    // ended would not arrive.
    eg::TouchHandler* make(bool swallow = false) {
        auto* handler = eg::create<eg::TouchHandler>();
        handler->began = [this](const eg::Touch&) {
            ++began;
            return true;
        };
        handler->ended = [this](const eg::Touch&) { ++ended; };
        handler->cancelled = [this](const eg::Touch&) { ++cancelled; };
        handler->setSwallow(swallow);
        return handler;
    }
};

// A whole touch with id 1. Both calls must carry the same id, since claims are kept by touch id.
void tap(eg::Vec2 at = {5, 5}) {
    router().touchBegan(1, at);
    router().touchEnded(1, at);
}

TEST_F(EngineTest, RegisteringTheSameListenerTwiceDeliversOnce) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    Counter counter;
    auto* handler = counter.make();
    EXPECT_TRUE(router().addTouch(handler, node));
    EXPECT_FALSE(router().addTouch(handler, node));
    tap();
    EXPECT_EQ(counter.began, 1);
    EXPECT_EQ(counter.ended, 1);
}

TEST_F(EngineTest, DetachedNodesHearNothingAndListenersGoWithTheirNode) {
    auto* node = eg::create<eg::Node>();
    // Keeps the node alive while it is off the scene. Its registration survives the detaching, so
    // after the second addChild it hears again without being registered anew.
    node->retain();
    scene->addChild(node);
    Counter counter;
    // Retained keeps the handler alive past its node, so that it can still be asked about its
    // registration and its node at the end.
    eg::Retained<eg::TouchHandler> handler = counter.make();
    router().addTouch(handler.get(), node);
    node->removeFromParent(false);
    tap();
    EXPECT_EQ(counter.began, 0);
    scene->addChild(node);
    tap();
    EXPECT_EQ(counter.began, 1);

    node->removeFromParent(true);
    // The frame drains the autorelease reference left by eg::create; otherwise release() would not
    // drop the last one and the node would live on.
    frames(1);
    node->release();  // destroyed here
    EXPECT_FALSE(router().isRegistered(handler.get()));
    EXPECT_EQ(handler->node(), nullptr);
}

TEST_F(EngineTest, ClaimedTouchEndsNowhereOnceItsListenerIsRemoved) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node);
    Counter counter;
    auto* handler = counter.make();
    router().addTouch(handler, node);
    router().touchBegan(1, {0, 0});
    // The removal falls between press and lift: the claim goes with its listener, so the lift is
    // delivered to nobody.
    router().removeTouch(handler);
    router().touchEnded(1, {0, 0});
    EXPECT_EQ(counter.began, 1);
    EXPECT_EQ(counter.ended, 0);
}

TEST_F(EngineTest, ListenersOnInvisibleNodesStillHear) {
    auto* node = eg::create<eg::Node>();
    // Routing pays no heed to visibility, so hiding a node does not silence its listeners.
    node->setVisible(false);
    scene->addChild(node);
    Counter counter;
    router().addTouch(counter.make(), node);
    tap();
    EXPECT_EQ(counter.began, 1);
}

TEST_F(EngineTest, CancellingOtherClaimsKeepsOnlyTheKeeper) {
    auto* low = eg::create<eg::Node>();
    auto* high = eg::create<eg::Node>();
    scene->addChild(low, 0);
    scene->addChild(high, 1);
    Counter lowCounter;
    Counter highCounter;
    auto* keeper = lowCounter.make();
    router().addTouch(keeper, low);
    // Neither listener swallows, so both claim touch 3. cancelOtherClaims() then tells the upper
    // one that its touch is cancelled and drops its claim, so the lift reaches the keeper alone.
    router().addTouch(highCounter.make(), high);
    router().touchBegan(3, {0, 0});
    router().cancelOtherClaims(keeper, 3);
    router().touchEnded(3, {0, 0});
    EXPECT_EQ(highCounter.cancelled, 1);
    EXPECT_EQ(highCounter.ended, 0);
    EXPECT_EQ(lowCounter.ended, 1);
}

TEST_F(EngineTest, LayerTouchBeganClaimsNothingUnlessOverridden) {
    auto* layer = eg::create<eg::LayerNode>();
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    EXPECT_TRUE(layer->isTouchEnabled());
    auto* below = eg::create<eg::Node>();
    scene->addChild(below, -1);
    Counter counter;
    router().addTouch(counter.make(), below);
    // Swallowing takes effect together with a claim. The layer's own touchBegan does not claim, so
    // the tap reaches the node below although the layer lies above it.
    layer->setSwallowTouches(true);
    tap();
    EXPECT_EQ(counter.began, 1);
    EXPECT_FALSE(router().isTouchClaimed(1));
}

TEST_F(EngineTest, KeysReachEveryListenerTopmostFirstAndBackIsSeven) {
    std::vector<std::string> log;
    auto addKeys = [&](int z, const std::string& name) {
        auto* node = eg::create<eg::Node>();
        scene->addChild(node, z);
        auto* keys = eg::create<eg::KeyHandler>();
        keys->released = [&log, name](int code) { log.push_back(name + std::to_string(code)); };
        keys->text = [&log, name](const std::string& text) { log.push_back(name + ":" + text); };
        router().addKeys(keys, node);
    };
    addKeys(0, "game");
    addKeys(1001, "dialog");
    router().keyReleased(eg::KEY_BACK);
    router().textInput("a");
    EXPECT_EQ(eg::KEY_BACK, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog7", "game7", "dialog:a", "game:a"}));
}

// A key listener on a new node at `z` of `scene` that logs presses ("name+code"), releases
// ("name-code") and typed text ("name:text").
eg::KeyHandler* addLoggingKeys(eg::Node* scene, int z, const std::string& name,
                               std::vector<std::string>& log) {
    auto* node = eg::create<eg::Node>();
    scene->addChild(node, z);
    auto* keys = eg::create<eg::KeyHandler>();
    // name is copied into the closures because the caller's string may be a temporary that is gone
    // once this function returns; log is held by reference and must outlive the events.
    keys->pressed = [&log, name](int code) { log.push_back(name + "+" + std::to_string(code)); };
    keys->released = [&log, name](int code) { log.push_back(name + "-" + std::to_string(code)); };
    keys->text = [&log, name](const std::string& text) { log.push_back(name + ":" + text); };
    router().addKeys(keys, node);
    return keys;
}

TEST_F(EngineTest, AListenerThatSwallowsKeepsKeysAndTextFromTheListenersBelow) {
    std::vector<std::string> log;
    addLoggingKeys(scene, 0, "game", log);
    addLoggingKeys(scene, 1001, "dialog", log);
    eg::KeyHandler* keys = addLoggingKeys(scene, 2000, "curtain", log);
    // The curtain still hears the events itself; swallowing stops presses, releases and text from
    // going further down.
    keys->swallows = true;
    eg::Node* curtain = keys->node();
    router().keyPressed(eg::KEY_BACK);
    router().keyReleased(eg::KEY_BACK);
    router().textInput("a");
    EXPECT_EQ(log, (std::vector<std::string>{"curtain+7", "curtain-7", "curtain:a"}));
    // Once it is gone, everything below hears again.
    log.clear();
    curtain->removeFromParent();
    router().keyReleased(eg::KEY_BACK);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog-7", "game-7"}));
}

TEST_F(EngineTest, AListenerThatTakesAKeyKeepsOnlyThatEventFromTheListenersBelow) {
    std::vector<std::string> log;
    addLoggingKeys(scene, 0, "dialog", log);
    // The focus keeps Tab (down and up) and the release of Enter; it never sees Esc's events
    // as its own, nor typed text.
    eg::KeyHandler* focus = addLoggingKeys(scene, 2000, "focus", log);
    // take is asked before pressed or released. True ends the event there; false passes it to the
    // listener's own callback and then down. Enter, code 13, therefore logs take+13, focus+13,
    // dialog+13 when pressed but take-13 alone when released. Text does not go through take.
    focus->take = [&log](int code, bool down) {
        log.push_back(std::string("take") + (down ? "+" : "-") + std::to_string(code));
        return code == eg::KEY_TAB || (code == eg::KEY_ENTER && !down);
    };
    for (const int code : {eg::KEY_TAB, eg::KEY_ENTER, eg::KEY_BACK}) {
        router().keyPressed(code);
        router().keyReleased(code);
    }
    router().textInput("a");
    EXPECT_EQ(log, (std::vector<std::string>{"take+9", "take-9", "take+13", "focus+13", "dialog+13",
                                             "take-13", "take+7", "focus+7", "dialog+7", "take-7",
                                             "focus-7", "dialog-7", "focus:a", "dialog:a"}));
}

class BackKeyLayer : public eg::LayerNode {
public:
    void keyReleased(int code) override { released.push_back(code); }
    std::vector<int> released;
};

TEST_F(EngineTest, LayerKeyboardSwitch) {
    auto* layer = eg::create<BackKeyLayer>();
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    router().keyReleased(eg::KEY_BACK);
    // With the keyboard switched off the layer gets no more keys, so the second release adds
    // nothing and a single 7 remains.
    layer->setKeyboardEnabled(false);
    router().keyReleased(eg::KEY_BACK);
    EXPECT_EQ(layer->released, std::vector<int>{7});
}

}  // namespace
