// The rewarded video as a player meets it: the offer, the video (a plug-in that plays when the
// test says), the reward dialog and the coins, driven by taps and keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/QXClock.h"
#include "base/UIDataChangeEvent.h"
#include "engine/input/KeyCode.h"
#include "logic/LogicManager.h"
#include "logic/RewardedVideoLogic.h"
#include "support/FakeRewardedAds.h"
#include "support/PuzzleScreenFixture.h"
#include "support/PuzzleTestSupport.h"
#include "support/ScreenFixture.h"
#include "system/PluginAdSystem.h"
#include "table/GameConfig.h"
#include "view/ccb_layers/PuzzleLayer.h"
#include "view/ccb_layers/RewardedVideoDoneLayer.h"
#include "view/ccb_layers/RewardedVideoLayer.h"

namespace {

using puzzletest::EventLog;
using screentest::ScreenTest;

constexpr const char* kOffer = "ccbs/rewarded_video_layer.ccbi";
constexpr const char* kReward = "ccbs/rewarded_video_done_layer.ccbi";
// The balance each test starts from. It is not zero, so a check such as `kCash + amount` shows
// that the reward was added to the player's cash and did not replace it.
constexpr int kCash = 50;

// Runs the offer, video and reward dialogs against one fake plug-in shared by the whole suite.
// `install` takes ownership of the fake, and `s_ads` is a borrowed pointer through which the tests
// set whether a video is ready, read the calls made and finish the video by hand.
class RewardedVideoScreensTest : public ScreenTest {
protected:
    // The plug-in is in place before the runtime, which connects to it once.
    static void SetUpTestSuite() {
        auto owned = std::make_unique<testsupport::FakeRewardedAds>();
        // The raw pointer has to be taken before the move, because `owned` is null afterwards.
        s_ads = owned.get();
        eg::RewardedAds::install(std::move(owned));
        ScreenTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() { s_ads = nullptr; }

    void SetUp() override {
        ScreenTest::SetUp();
        // The fake outlives a single test, so its call log and ready flag are put back here.
        // Otherwise one test's calls would appear in the next test's log.
        s_ads->calls.clear();
        s_ads->ready = true;
        playLevel(5, 5, kCash);
    }
    // The reward logic is reached through the runtime singleton, so a test that stops with a
    // reward still pending collects it here and does not leave it to the next test.
    void TearDown() override {
        if (videos()->hasPendingReward()) {
            videos()->claim();
        }
        ScreenTest::TearDown();
    }

    static std::shared_ptr<RewardedVideoLogic> videos() {
        return GameRuntime::GetInstance()->getLogicManager()->getRewardedVideoLogic();
    }
    static ViewManager* views() { return ViewManager::GetInstance(); }

    // The offer opened from `from`, the player's choice pressed by `key`, and the video (when
    // it was asked for) played to its end or closed early.
    void offerAndPlay(int from, int key, bool toTheEnd) {
        opened(views()->showRewardedVideo(from));
        // The parameter hides the fixture's `key` method, hence the explicit `this`.
        this->key(key);
        frames(10);
        // An empty log means the offer was declined, so there is no video to finish.
        if (!s_ads->calls.empty()) {
            s_ads->play(PluginAdSystem::kRewardedAd, toTheEnd);
            frames(10);
        }
    }

    // The stored count of rewarded videos. It rises when a reward is collected, not when a video
    // is shown: a video closed early leaves it at 0.
    static int videosToday() { return store()->getExtraData()->getVideoRewardCount(); }

    static testsupport::FakeRewardedAds* s_ads;
};

testsupport::FakeRewardedAds* RewardedVideoScreensTest::s_ads = nullptr;

// Crosses both places the offer opens from with both answers. For example, FROM_GAME with Escape
// must report GE_POP_VIDEO_LAYER with "reject" and leave the plug-in's log empty.
TEST_F(RewardedVideoScreensTest, TheOfferReportsTheChoiceByWhereItWasOpenedFrom) {
    const struct {
        int from;
        int key;
        int event;
        const char* select;
        bool played;
    } cases[] = {
        {RewardedVideoLayer::FROM_BUTTON, eg::KEY_ENTER, GameEvent::GE_CLICK_VIDEO_LAYER, "watch",
         true},
        {RewardedVideoLayer::FROM_BUTTON, eg::KEY_ESCAPE, GameEvent::GE_CLICK_VIDEO_LAYER, "reject",
         false},
        {RewardedVideoLayer::FROM_GAME, eg::KEY_ENTER, GameEvent::GE_POP_VIDEO_LAYER, "watch",
         true},
        {RewardedVideoLayer::FROM_GAME, eg::KEY_ESCAPE, GameEvent::GE_POP_VIDEO_LAYER, "reject",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("from ") + std::to_string(c.from) + ", " + c.select);
        // Each row compares the whole log, so calls from the row before must be gone.
        s_ads->calls.clear();
        s_ads->ready = true;
        std::vector<std::string> selects;
        // Declared after `selects`, so it is destroyed first, while the vector its callbacks write
        // to still exists.
        OrvEventListener listener;
        // Both events are listened to in every row, so a report under the wrong id, or a second
        // report, makes the comparison fail.
        for (int id : {GameEvent::GE_CLICK_VIDEO_LAYER, GameEvent::GE_POP_VIDEO_LAYER}) {
            listener.ListenOnEvent(id, [&selects, id](const OrvEvent& event) {
                // A cast to a reference throws on an event of another type, and `at` throws when
                // "select" is missing, so a malformed report cannot pass unnoticed.
                const auto& param = dynamic_cast<const ParamGameEvent&>(event);
                selects.push_back(std::to_string(id) + " " + param.strMap.at("select"));
            });
        }
        auto* offer = dynamic_cast<RewardedVideoLayer*>(opened(views()->showRewardedVideo(c.from)));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getFrom(), c.from);
        key(c.key);
        frames(10);
        EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
        EXPECT_EQ(selects, std::vector<std::string>{std::to_string(c.event) + " " + c.select});
        EXPECT_EQ(s_ads->calls, c.played ? std::vector<std::string>{"show Rewarded"}
                                         : std::vector<std::string>{});
    }
}

TEST_F(RewardedVideoScreensTest, AVideoWatchedToItsEndPaysItsRewardOnceThroughTheRewardDialog) {
    EventLog events({GameEvent::GE_VIDEO_REWARD});
    int flights = 0;
    OrvEventListener listener;
    listener.ListenOnEvent(UIDataChangeEvent::UI_FLY_CASH, [&](const OrvEvent&) { ++flights; });

    offerAndPlay(RewardedVideoLayer::FROM_BUTTON, eg::KEY_ENTER, true);
    auto* reward = dynamic_cast<RewardedVideoDoneLayer*>(CCBDialogManager::GetTopDialog());
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(videos()->hasPendingReward());
    // Read while the reward is pending, since the amount varies within a range and later checks
    // need the exact figure.
    const int amount = videos()->getPendingReward();
    // The first video of the day: 25 ± 5 in the shipped configuration.
    EXPECT_GE(amount, 20);
    EXPECT_LE(amount, 30);
    EXPECT_EQ(reward->cashNum()->text(), std::to_string(amount));
    EXPECT_EQ(user()->getCash(), kCash) << "nothing paid before the collect";

    key(eg::KEY_ENTER);
    key(eg::KEY_ENTER);  // in the same frame, before the dialog closes
    frames(10);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    EXPECT_EQ(user()->getCash(), kCash + amount);
    EXPECT_EQ(videosToday(), 1);
    EXPECT_EQ(flights, 1);
    // Fatal on purpose: the next line indexes the first entry.
    ASSERT_EQ(events.entries.size(), 1u);
    EXPECT_EQ(events.entries[0].ints, (std::vector<int>{amount, 1}));

    // A second claim of the same video pays nothing.
    videos()->claim();
    EXPECT_EQ(user()->getCash(), kCash + amount);
    EXPECT_EQ(videosToday(), 1);
}

// Places one paid video between two that are closed early, so that both a first reward and a
// leftover one would be noticed.
TEST_F(RewardedVideoScreensTest, AVideoClosedEarlyPaysNothingAndOpensNothing) {
    offerAndPlay(RewardedVideoLayer::FROM_BUTTON, eg::KEY_ENTER, false);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    EXPECT_FALSE(videos()->hasPendingReward());
    EXPECT_EQ(user()->getCash(), kCash);
    EXPECT_EQ(videosToday(), 0);

    // Nor does an earlier video's reward carry over to it.
    offerAndPlay(RewardedVideoLayer::FROM_BUTTON, eg::KEY_ENTER, true);
    key(eg::KEY_ESCAPE);
    frames(10);
    // The amount is random, so it is worked out from the balance.
    const int paid = user()->getCash() - kCash;
    EXPECT_GT(paid, 0) << "Esc collects too: the reward dialog has no other way out";
    offerAndPlay(RewardedVideoLayer::FROM_BUTTON, eg::KEY_ENTER, false);
    // Nothing is pending here, so this claim must change neither the cash nor the count.
    videos()->claim();
    EXPECT_EQ(user()->getCash(), kCash + paid);
    EXPECT_EQ(videosToday(), 1);
}

// The puzzle screen over the puzzle tests' tables, with the plug-in in place before the
// runtime.
class PuzzleVideoButtonTest : public puzzlescreentest::PuzzleScreenTest {
protected:
    static void SetUpTestSuite() {
        auto owned = std::make_unique<testsupport::FakeRewardedAds>();
        s_ads = owned.get();
        eg::RewardedAds::install(std::move(owned));
        PuzzleScreenTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() { s_ads = nullptr; }

    // Separate from the other fixture's pointer: the two suites have different bases and each
    // installs its own fake.
    static testsupport::FakeRewardedAds* s_ads;
};

testsupport::FakeRewardedAds* PuzzleVideoButtonTest::s_ads = nullptr;

TEST_F(PuzzleVideoButtonTest, TheButtonShowsWhileAVideoIsLoadedAndLeftTodayAndOpensTheOffer) {
    givePlayer(3, 40);
    runGame();
    // Three videos a day at level 3 (tests/data/game/game_config.tsv).
    const struct {
        bool loaded;
        int watched;
        bool shown;
    } cases[] = {{true, 3, false}, {false, 0, false}, {true, 0, true}};
    // The row that shows the button comes last, because the tap after the loop needs it on screen.
    for (const auto& c : cases) {
        s_ads->ready = c.loaded;
        // Stamped with the present time so that the count set next stands for today's videos.
        extra()->setVideoRewardTime(QXClock::now());
        extra()->setVideoRewardCount(c.watched);
        frames(1);
        EXPECT_EQ(shown("m_pRewardedVideoNode"), c.shown)
            << (c.loaded ? "loaded, " : "none loaded, ") << c.watched << " watched";
    }
    eg::Node* node = layer()->helper().GetVar("m_pRewardedVideoNode");
    const eg::Size size = node->contentSize();
    // The node's middle is given in its own coordinates and converted, as touches are sent in
    // world points.
    const eg::Vec2 middle = node->toWorld({size.width / 2, size.height / 2});
    eg::Stage::instance().input().touchBegan(1, middle);
    eg::Stage::instance().input().touchEnded(1, middle);
    frames(4);
    auto* offer = dynamic_cast<RewardedVideoLayer*>(CCBDialogManager::GetTopDialog());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getFrom(), RewardedVideoLayer::FROM_BUTTON);
}

}  // namespace
