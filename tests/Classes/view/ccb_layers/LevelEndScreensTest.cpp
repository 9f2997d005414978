// The level-clear and chapter-clear screens, driven through taps and keys as a player meets
// them after a solved level.
#include <gtest/gtest.h>

#include "base/UIDataChangeEvent.h"
#include "base/ViewFlyChangeEvent.h"
#include "engine/controls/PushButton.h"
#include "engine/input/KeyCode.h"
#include "support/PuzzleTestSupport.h"
#include "support/ScreenFixture.h"
#include "view/ccb_items/UserCashNode.h"
#include "view/ccb_layers/ChapterClearLayer.h"
#include "view/ccb_layers/LevelClearLayer.h"

namespace {

using puzzletest::EventLog;
using screentest::ScreenTest;

// The coin flights asked of the cash counter, with where each starts.
class CoinFlights : public OrvEventListener {
public:
    // Listens from construction on, so it must be created before the screen whose flights it
    // should catch. The cast to a reference throws if a UI_FLY_CASH event is not a
    // ViewFlyChangeEvent.
    CoinFlights() {
        ListenOnEvent(UIDataChangeEvent::UI_FLY_CASH, [this](const OrvEvent& event) {
            const auto& fly = dynamic_cast<const ViewFlyChangeEvent&>(event);
            starts.push_back(fly.startPos);
            // Events and sprites are counted apart: `starts` grows by one per event, while one
            // event may ask for several sprites.
            sprites += fly.spriteCount;
            EXPECT_EQ(fly.parentNode, nullptr);
            EXPECT_EQ(fly.startDelay, 0.0f);
        });
    }
    std::vector<eg::Vec2> starts;
    int sprites = 0;
};

class LevelEndScreensTest : public ScreenTest {};

TEST_F(LevelEndScreensTest, TheLevelClearButtonStartsTheNextLevelOnceHoweverOftenItIsTapped) {
    // Level 4 is played by a player already at level 9, with 100 cash. The next level must follow
    // the level played, so 5 is expected below and not 9 or 10.
    playLevel(4, 9, 100);
    EventLog events({GameEvent::GE_NEXT_LEVEL, GameEvent::GE_LEVEL_START});
    CCBDialog* screen = opened(ViewManager::GetInstance()->showLevelClear());
    ASSERT_NE(dynamic_cast<LevelClearLayer*>(screen), nullptr);
    auto* confirm = dynamic_cast<eg::PushButton*>(find(screen, "confirm"));
    ASSERT_NE(confirm, nullptr);
    // Both taps come without a frame between them, so the first one must disable the button at
    // once or the second would start another level.
    tap(confirm);
    tap(confirm);
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_EQ(events.count(GameEvent::GE_NEXT_LEVEL), 1);
    EXPECT_EQ(events.count(GameEvent::GE_LEVEL_START), 1);
    EXPECT_EQ(user()->getPlayingLevel(), 5);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    EXPECT_EQ(clicks(), 0) << "the level-clear button plays no click";
    // The stack is empty straight after the tap, but the dialog leaves the cache later, so a few
    // frames pass before the lookup.
    frames(4);
    EXPECT_EQ(CCBDialogManager::FindCachedDialog("ccbs/level_clear_layer.ccbi"), nullptr);
}

TEST_F(LevelEndScreensTest, EnterOnTheLevelClearScreenGoesOnAndEscapeDoesNot) {
    playLevel(2, 3, 0);
    EventLog events({GameEvent::GE_NEXT_LEVEL});
    opened(ViewManager::GetInstance()->showLevelClear());
    key(eg::KEY_ESCAPE);
    EXPECT_EQ(topFile(), "ccbs/level_clear_layer.ccbi") << "there is no way back from it";
    key(eg::KEY_ENTER);
    // The second Enter comes when the screen has already been answered. Were it to count, the
    // player would land on level 4 instead of 3.
    key(eg::KEY_ENTER);
    EXPECT_EQ(events.count(GameEvent::GE_NEXT_LEVEL), 1);
    EXPECT_EQ(user()->getPlayingLevel(), 3);
    EXPECT_TRUE(ViewManager::GetInstance()->isGameShown());
}

TEST_F(LevelEndScreensTest, ClearingAChapterForTheFirstTimePaysShowsAndFliesOneCoin) {
    playLevel(6, 6, 10);  // 6 ends chapter 1; the player is on it
    user()->addLevel();   // as solving it does
    // Both recorders have to exist before the screen is shown, because the reward is paid and its
    // event sent while the screen opens, not when it is confirmed.
    CoinFlights flights;
    EventLog events({GameEvent::GE_CHAPTER_REWARD});
    auto* screen =
        dynamic_cast<ChapterClearLayer*>(opened(ViewManager::GetInstance()->showChapterClear()));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(events.entries.size(), 1u);
    // The amount is taken from the event's first integer, so the checks below compare cash and
    // label with what was announced and hold for whatever positive reward is set.
    const int reward = events.entries[0].ints[0];
    EXPECT_GT(reward, 0);
    EXPECT_EQ(user()->getCash(), 10 + reward);
    EXPECT_TRUE(screen->rewardNode()->isVisible());
    EXPECT_EQ(screen->rewardCash()->text(), "+" + std::to_string(reward));
    ASSERT_EQ(flights.starts.size(), 1u);
    EXPECT_EQ(flights.sprites, 1);
    // The flight must start where the screen draws its coin, in world coordinates, since the event
    // names no parent node.
    EXPECT_FLOAT_EQ(flights.starts[0].x, screen->coin()->worldPosition().x);
    EXPECT_FLOAT_EQ(flights.starts[0].y, screen->coin()->worldPosition().y);

    EventLog next({GameEvent::GE_NEXT_LEVEL});
    key(eg::KEY_ENTER);
    EXPECT_EQ(next.count(GameEvent::GE_NEXT_LEVEL), 1);
    EXPECT_EQ(user()->getPlayingLevel(), 7);
    EXPECT_EQ(clicks(), 1) << "the chapter-clear button clicks";
    // Confirming moves on to level 7 and must not add the reward a second time.
    EXPECT_EQ(user()->getCash(), 10 + reward) << "paid once";
}

// The first node of the tree under `node` of class T.
template <class T>
T* findKind(eg::Node* node) {
    // Searches depth first and tests the node itself before its children, so the result can be
    // `node`. Gives null when nothing matches; `node` must not be null, since its children are
    // read.
    if (auto* found = dynamic_cast<T*>(node)) {
        return found;
    }
    for (eg::Node* child : node->children()) {
        if (T* found = findKind<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

TEST_F(LevelEndScreensTest, TheChapterRewardsCoinFliesToTheScreensOwnCashCounterWhichThenCountsUp) {
    playLevel(6, 6, 10);
    user()->addLevel();
    // Shown without the opened() helper, so that the frames are counted here by hand: after 2 the
    // coin is still on its way, after 40 more it has landed and the count-up is done.
    CCBDialog* screen = ViewManager::GetInstance()->showChapterClear();
    auto* counter = findKind<UserCashNode>(screen);
    ASSERT_NE(counter, nullptr);
    frames(2);
    EXPECT_EQ(counter->getShownCash(), 10) << "the reward waits for its coin";
    frames(40);
    EXPECT_GT(user()->getCash(), 10);
    EXPECT_EQ(counter->getShownCash(), user()->getCash());
}

TEST_F(LevelEndScreensTest, ReplayingAChaptersLastLevelShowsAndPaysNothing) {
    // The player is at level 12 and replays 6, so the chapter was cleared before and no reward is
    // due. Confirming still leads to 7, the level after the one played.
    playLevel(6, 12, 10);
    CoinFlights flights;
    auto* screen =
        dynamic_cast<ChapterClearLayer*>(opened(ViewManager::GetInstance()->showChapterClear()));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->rewardNode()->isVisible());
    EXPECT_EQ(user()->getCash(), 10);
    EXPECT_TRUE(flights.starts.empty());
    tap(find(screen, "confirm"));
    EXPECT_EQ(user()->getPlayingLevel(), 7);
}

}  // namespace
