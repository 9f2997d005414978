/*
 * Drives the ad system against a fake plug-in and checks what it asks of the plug-in and what it
 * passes on to its listener. Time goes in through update and the plug-in's reports through its
 * listener or play; the effects show in ads->calls and listener.heard. The fixture installs the
 * fake before init, because init is what connects the system to the plug-in.
 */
#include "system/PluginAdSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/FakeRewardedAds.h"
#include "system/PluginRewardedVideoListener.h"

namespace {

using Lines = std::vector<std::string>;

struct Listener : PluginRewardedVideoListener {
    Lines heard;
    void onRewarded() override { heard.push_back("rewarded"); }
    void onVideoBegin() override { heard.push_back("begin"); }
    void onVideoEnd() override { heard.push_back("end"); }
};

class PluginAdSystemTest : public ::testing::Test {
protected:
    PluginAdSystemTest() {
        auto owned = std::make_unique<testsupport::FakeRewardedAds>();
        // Ownership moves to RewardedAds on the next line, so this plain pointer is usable only as
        // long as that fake stays installed.
        ads = owned.get();
        eg::RewardedAds::install(std::move(owned));
        system->setListener(&listener);
        system->init("app-7");
    }
    // The plug-in is global. Removing it here, before the members are destroyed, keeps it from
    // calling into them and from reaching the next test.
    ~PluginAdSystemTest() override { eg::RewardedAds::install(nullptr); }

    testsupport::FakeRewardedAds* ads = nullptr;
    Listener listener;
    // Declared after listener and so destroyed before it, since the system was given a pointer to
    // it.
    std::shared_ptr<PluginAdSystem> system = PluginAdSystem::create();
};

TEST_F(PluginAdSystemTest, InitialisingConnectsThePlugInForTheAppId) {
    EXPECT_EQ(ads->calls, Lines{"init app-7"});
    EXPECT_NE(ads->listener, nullptr);
}

TEST_F(PluginAdSystemTest, EveryFiveSecondsAVideoIsLoadedUnlessOneIsReadyOrPlaying) {
    ads->calls.clear();
    system->update(4.9f);
    EXPECT_TRUE(ads->calls.empty());
    // The time adds up over calls: 4.9 + 0.1 reaches the five seconds.
    system->update(0.1f);
    EXPECT_EQ(ads->calls, Lines{"load Rewarded"});
    // A long frame counts every interval it spans.
    system->update(10.0f);
    // Ten seconds span two intervals, so two loads join the first one.
    EXPECT_EQ(ads->calls.size(), 3u);

    ads->calls.clear();
    ads->ready = true;
    system->update(5.0f);
    EXPECT_TRUE(ads->calls.empty()) << "a video is ready";
    EXPECT_TRUE(system->isRewardedVideoReady());

    system->showRewardedVideo();
    ads->listener->onAdWillPresent("Rewarded");
    EXPECT_TRUE(system->isVideoPlaying());
    system->update(5.0f);
    EXPECT_EQ(ads->calls, Lines{"show Rewarded"}) << "no load while the video plays";
    ads->listener->onAdWillDismiss("Rewarded");
    // Once the video is dismissed, the next full interval loads again.
    system->update(5.0f);
    EXPECT_EQ(ads->calls, (Lines{"show Rewarded", "load Rewarded"}));
}

TEST_F(PluginAdSystemTest, TheRewardIsPassedOnOnceAfterTheVideoClosesAndOnlyWhenEarned) {
    // The reward comes last, after "end", even though it is earned while the video is still open.
    const struct {
        bool toTheEnd;
        Lines heard;
    } cases[] = {
        {true, {"begin", "end", "rewarded"}},
        {false, {"begin", "end"}},
    };
    // Both cases use the same system, so the second also shows that the reward of the first is not
    // paid again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toTheEnd ? "watched to the end" : "closed early");
        listener.heard.clear();
        ads->play(PluginAdSystem::kRewardedAd, c.toTheEnd);
        EXPECT_EQ(listener.heard, c.heard);
        EXPECT_FALSE(system->isVideoPlaying());
    }
}

TEST_F(PluginAdSystemTest, ReportsAboutAnotherAdChangeNothing) {
    ads->play("Interstitial", true);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(system->isVideoPlaying());
    // Nor is a reward of another ad kept for the next rewarded video.
    ads->play(PluginAdSystem::kRewardedAd, false);
    EXPECT_EQ(listener.heard, (Lines{"begin", "end"}));
}

TEST_F(PluginAdSystemTest, WithoutAPlugInNoVideoIsEverReady) {
    eg::RewardedAds::install(nullptr);
    // A separate system is needed, because the one in the fixture was already connected to the
    // fake.
    std::shared_ptr<PluginAdSystem> bare = PluginAdSystem::create();
    Listener other;
    bare->setListener(&other);
    bare->init("app-7");
    bare->update(5.0f);
    bare->showRewardedVideo();
    EXPECT_FALSE(bare->isRewardedVideoReady());
}

TEST_F(PluginAdSystemTest, ASecondListenerStopsTheProcess) {
    Listener other;
    // The fixture's constructor has already set a listener, so this second call ends the child
    // process that EXPECT_DEATH runs it in.
    EXPECT_DEATH(system->setListener(&other), "Error: m_pListener has been set");
}

}  // namespace
