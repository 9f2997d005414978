/*
 * Drives the game's shared AdLogic and checks what the recording host was asked to do, which
 * answers a continuation heard, and what the last ad time became. The clock is fixed so that the
 * interval can be tested to the second, and frame() empties the game message queue by hand, so a
 * case can look at the state before and after queued work runs. Ad results arrive either directly
 * through OnAdFinished or from a second thread through QXHostEntryPoints. The second fixture plays
 * a real level to set ads against a due rate prompt.
 */
#include "logic/AdLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/QXHostEntryPoints.h"
#include "audio/QXAudioManager.h"
#include "base/QXClock.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "logic/LogicManager.h"
#include "store/SettingData.h"
#include "support/BridgeTestSupport.h"
#include "support/LogicTestSupport.h"
#include "support/ScreenFixture.h"
#include "table/GameConfig.h"

namespace {

// Fixture configuration (tests/data/game/game_config.tsv).
constexpr int kAdLevel = 8;
constexpr int kAdInterval = 180;
constexpr int kBannerAdLevel = 15;
constexpr int kNow = 1'700'000'000;
constexpr const char* kChannel = "channel_test";

// What a continuation heard, call by call.
struct Continuation {
    // One entry per call: empty means not answered yet, {false} means answered once with false,
    // and a second call would show up as a second entry.
    std::vector<bool> calls;
    AdLogic::Callback callback() {
        // The lambda keeps a bare pointer to this object, so a Continuation must stay alive and in
        // place until the last frame that can still call it.
        return [this](bool shown) { calls.push_back(shown); };
    }
};

class AdLogicTest : public logictest::LogicTest {
protected:
    // The host's one ad channel.
    static void SetUpTestSuite() {
        LogicTest::SetUpTestSuite();
        // Registration goes to the OrvSDKUtil singleton, so once for the suite is enough. The
        // interstitial cases expect this channel name in the host's calls.
        OrvSDKUtil::getInstance()->GetAdController().RegisterAdChannel(kChannel, 1, false);
    }

    void SetUp() override {
        LogicTest::SetUp();
        // A fatal failure inside the base SetUp returns only from that function; without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        QXClock::setFixed(kNow);
        logic()->resetShowAdTimer();
        // Exactly at the ad level, 100 cash and not a buyer: an interstitial is allowed unless a
        // case changes something.
        givePlayer(kAdLevel, 100, false);
    }

    void TearDown() override {
        // No interstitial stays open for the next case.
        if (logic()->isAdShowing()) {
            logic()->OnAdFinished(kChannel, 0, OrvSDKUtil::kResultNotShown);
        }
        // Two frames cover a report still queued from the host thread: one for the report itself,
        // one for a continuation queued while it was handled.
        frame();
        frame();
        QXClock::clearFixed();
        LogicTest::TearDown();
    }

    static std::shared_ptr<AdLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getAdLogic();
    }

    // What the next frame does with the game message queue.
    static void frame() { GameRuntime::GetInstance()->getGameMessages().HandleMessages(); }

    // The host reports the interstitial's end from its own thread, as a network does.
    static void finishFromHostThread(int result) {
        std::thread host([result] { QXHostEntryPoints::didAdFinished(kChannel, result, 0); });
        // Joining here means the report is already queued when the call returns, so what a case
        // sees next depends on frame() and not on thread timing.
        host.join();
    }

    // Declared before the guard that takes its address, so the host is built first and destroyed
    // last.
    bridgetest::RecordingHost host;
    bridgetest::HostInstalled installed{&host};
};

TEST_F(AdLogicTest, AnInterstitialMayShowFromItsLevelToNonBuyersOncePerInterval) {
    const struct {
        const char* name;
        int level;
        bool bought;
        int secondsSinceLastAd;  // 0: no ad yet
        bool allowed;
    } cases[] = {
        {"below the ad level", kAdLevel - 1, false, 0, false},
        {"at the ad level", kAdLevel, false, 0, true},
        {"a buyer", kAdLevel + 20, true, 0, false},
        {"one second before the interval ends", kAdLevel, false, kAdInterval - 1, false},
        {"when the interval ends", kAdLevel, false, kAdInterval, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        givePlayer(c.level, 100, c.bought);
        logic()->resetShowAdTimer();
        if (c.secondsSinceLastAd > 0) {
            // updateShowAdTime stamps the current clock value, so the clock goes back for the
            // stamp and then returns to kNow. With 179 the last ad lies one second inside the
            // interval and is refused; with 180 it is allowed.
            QXClock::setFixed(kNow - c.secondsSinceLastAd);
            logic()->updateShowAdTime();
            QXClock::setFixed(kNow);
        }
        EXPECT_EQ(logic()->canShowInterstitialAd(), c.allowed);
        host.calls.clear();
        Continuation continuation;
        logic()->tryShowInterstitialAd(false, "LevelClear", continuation.callback());
        if (c.allowed) {
            EXPECT_EQ(host.calls, std::vector<std::string>{"showAdByChannel channel_test 0 []"});
            EXPECT_TRUE(continuation.calls.empty()) << "the continuation waits for the ad";
            // Closes the ad, since an open one would make the next row's request fail. The frame
            // then runs the queued continuation while this row's Continuation still exists.
            logic()->OnAdFinished(kChannel, 0, OrvSDKUtil::kResultNotShown);
            frame();
        } else {
            EXPECT_TRUE(host.calls.empty());
            EXPECT_EQ(continuation.calls, std::vector<bool>{false}) << "answered at once";
        }
    }
}

TEST_F(AdLogicTest, AShownInterstitialRunsTheContinuationOnceOnTheGameThreadAndStartsTheInterval) {
    Continuation continuation;
    logic()->tryShowInterstitialAd(true, "ChapterClear", continuation.callback());
    // A first argument of true reaches the host as showAdWhenReady, while false gives
    // showAdByChannel.
    EXPECT_EQ(host.calls, std::vector<std::string>{"showAdWhenReady channel_test 0 []"});
    EXPECT_TRUE(logic()->isAdShowing());
    EXPECT_FALSE(logic()->canShowInterstitialAd()) << "one interstitial at a time";

    // Moving the clock between request and end tells the two times apart: the stamp must be kNow +
    // 30, not kNow.
    QXClock::setFixed(kNow + 30);
    finishFromHostThread(OrvSDKUtil::kResultShown);
    EXPECT_TRUE(logic()->isAdShowing()) << "the report waits for the game thread";
    // The first frame handles the report, which closes the ad and stamps the time; the
    // continuation is only required to have run after the second.
    frame();
    EXPECT_FALSE(logic()->isAdShowing());
    EXPECT_EQ(logic()->getLastAdTime(), kNow + 30);
    frame();
    EXPECT_EQ(continuation.calls, std::vector<bool>{true});

    // The same report again (a network reporting twice) finds no continuation left.
    finishFromHostThread(OrvSDKUtil::kResultShown);
    frame();
    frame();
    EXPECT_EQ(continuation.calls, std::vector<bool>{true});

    // The interval counts from the end of the ad, not its request: kNow + 209 is refused and kNow
    // + 210 is allowed.
    QXClock::setFixed(kNow + 30 + kAdInterval - 1);
    EXPECT_FALSE(logic()->canShowInterstitialAd());
    QXClock::setFixed(kNow + 30 + kAdInterval);
    EXPECT_TRUE(logic()->canShowInterstitialAd());
}

TEST_F(AdLogicTest, AnInterstitialThatDidNotShowLeavesTheIntervalAlone) {
    // The last ad is exactly 180 seconds old, so the request is allowed, and a stamp made by
    // mistake would break both closing checks.
    QXClock::setFixed(kNow - kAdInterval);
    logic()->updateShowAdTime();
    QXClock::setFixed(kNow);
    Continuation continuation;
    logic()->tryShowInterstitialAd(false, "LevelClear", continuation.callback());
    finishFromHostThread(OrvSDKUtil::kResultNotShown);
    frame();
    frame();
    EXPECT_EQ(continuation.calls, std::vector<bool>{false});
    EXPECT_EQ(logic()->getLastAdTime(), kNow - kAdInterval);
    EXPECT_TRUE(logic()->canShowInterstitialAd());
}

TEST_F(AdLogicTest, WithoutAChannelTheContinuationHearsFalseFromTheQueueNotFromInsideTheCall) {
    OrvAdController& controller = OrvSDKUtil::getInstance()->GetAdController();
    controller.SetEnabled(false);  // no channel can be picked
    Continuation continuation;
    logic()->tryShowInterstitialAd(false, "DCLevelClear", continuation.callback());
    // The request has already been decided here, so enabling the controller again does not change
    // the queued answer.
    controller.SetEnabled(true);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(continuation.calls.empty());
    EXPECT_FALSE(logic()->isAdShowing());
    // A refusal by level, purchase or interval answers inside the call. Here those checks pass and
    // only the channel is lacking, so the false comes with the next frame.
    frame();
    EXPECT_EQ(continuation.calls, std::vector<bool>{false});
    EXPECT_EQ(logic()->getLastAdTime(), 0);
}

TEST_F(AdLogicTest, ALaterRequestReplacesTheContinuationOfAnEarlierOne) {
    Continuation first;
    Continuation second;
    logic()->showAd(false, "LevelClear", first.callback());
    // tryShowInterstitialAd would refuse a second request while the first ad is open, so the
    // replacement is reached by calling showAd directly.
    logic()->showAd(false, "LevelClear", second.callback());
    logic()->OnAdFinished(kChannel, 0, OrvSDKUtil::kResultShown);
    frame();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, std::vector<bool>{true});
}

TEST_F(AdLogicTest, TheBannerShowsFromItsLevelToNonBuyersAndAlwaysHides) {
    const struct {
        int level;
        bool bought;
        bool shown;
    } cases[] = {
        {kBannerAdLevel - 1, false, false},
        {kBannerAdLevel, false, true},
        {kBannerAdLevel + 50, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.bought ? ", bought" : ""));
        givePlayer(c.level, 100, c.bought);
        host.calls.clear();
        EXPECT_EQ(logic()->canShowBannerAd(), c.shown);
        logic()->tryShowBannerAd();
        logic()->tryHideBannerAd();
        std::vector<std::string> expected;
        if (c.shown) {
            expected.push_back("showBannerAdByChannel channel_admob bottom visible");
        }
        // The hide request is expected on each row, even where nothing was shown, so only level 15
        // without a purchase yields two host calls.
        expected.push_back("hideBannerAdByChannel channel_admob");
        EXPECT_EQ(host.calls, expected);
    }
}

TEST_F(AdLogicTest, WithoutSetUpNoAdIsEverRequested) {
    // The player from SetUp qualifies for an interstitial, so the false below comes from the
    // missing set-up and not from the player.
    std::shared_ptr<AdLogic> unset = AdLogic::create();
    Continuation continuation;
    unset->tryShowInterstitialAd(true, "LevelClear", continuation.callback());
    unset->tryShowBannerAd();
    EXPECT_EQ(continuation.calls, std::vector<bool>{false});
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(unset->canShowBannerAd());
}

TEST_F(AdLogicTest, AnAdCoveringTheScreenQuietsTheMusicOnlyWhileMusicIsOn) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        settings()->setMusic(musicOn);
        QXAudioManager::setMusicVolume(musicOn ? 1.0f : 0.0f);
        std::thread hostThread([] { QXHostEntryPoints::presentScreen(); });
        hostThread.join();
        EXPECT_EQ(QXAudioManager::getMusicVolume(), musicOn ? 1.0f : 0.0f) << "not before a frame";
        frame();
        EXPECT_EQ(QXAudioManager::getMusicVolume(), 0.0f);
        // Dismissal acts at once, without a frame, and restores the volume only when the music
        // setting is on.
        logic()->onDismissScreen();
        EXPECT_EQ(QXAudioManager::getMusicVolume(), musicOn ? 1.0f : 0.0f);
    }
    // The loop ends with music off, so setting and volume are put back for the cases that follow.
    settings()->setMusic(true);
    QXAudioManager::setMusicVolume(1.0f);
}

}  // namespace

namespace {

// The shipped tables, where rate levels lie beyond the ad levels.
class AdsWhileRatingTest : public screentest::ScreenTest {};

TEST_F(AdsWhileRatingTest, NoInterstitialOrBannerCompetesWithADueRatePrompt) {
    const int rateLevel = GameConfig::getInstacne()->getIntVec("rateLevel").back();
    // The level must reach both ad levels; otherwise a refusal below could come from the level and
    // would say nothing about the rate prompt.
    ASSERT_GE(rateLevel, GameConfig::getInstacne()->getInt("adLevel"));
    ASSERT_GE(rateLevel, GameConfig::getInstacne()->getInt("bannerAdLevel"));
    std::shared_ptr<AdLogic> ads = GameRuntime::GetInstance()->getLogicManager()->getAdLogic();
    ads->resetShowAdTimer();
    for (const bool rated : {false, true}) {
        SCOPED_TRACE(rated ? "rated" : "not rated");
        // Going through JSON changes the rated flag and carries the player's other serialized
        // fields over.
        Json::Value value = user()->toJSON();
        value["isRated"] = rated;
        user()->parse(value);
        playLevel(rateLevel, rateLevel, 0);
        EXPECT_EQ(ads->canShowInterstitialAd(), rated);
        EXPECT_EQ(ads->canShowBannerAd(), rated);
        // Closes the dialogs left by this pass, so the second one starts without them.
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(2);
    }
}

}  // namespace
