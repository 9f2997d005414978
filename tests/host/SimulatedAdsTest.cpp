/*
 * Checks a simulated rewarded-ad service by stepping its clock by hand and comparing the
 * listener's reports with expected lists. The service posts its reports to a queue instead of
 * calling the listener directly; pump() empties that queue, and run() alternates update() with
 * pump() to play frames. State such as isReady(), isShowing() and the fake screen changes at once,
 * so tests can look at it before the reports arrive. The usual order is load, about a second of
 * frames, show, then more frames or an early end through the screen's callback.
 */
#include "host/SimulatedAds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/RewardedAdsListener.h"
#include "host/AdPlaceholder.h"

namespace {

struct Reports : eg::RewardedAdsListener {
    std::vector<std::string> seen;
    void onAdWillPresent(const std::string& ad) override { seen.push_back("present " + ad); }
    // std::to_string writes six decimals, so an amount of 25.0 is expected as 25.000000.
    void onAdReward(const std::string& ad, const std::string& currency, double amount) override {
        seen.push_back("reward " + ad + " " + currency + " " + std::to_string(amount));
    }
    void onAdWillDismiss(const std::string& ad) override { seen.push_back("will-dismiss " + ad); }
    void onAdDidDismiss(const std::string& ad) override { seen.push_back("did-dismiss " + ad); }
    void onAdLoaded(const std::string& ad) override { seen.push_back("loaded " + ad); }
    void onAdFailedToLoad(const std::string& ad, const std::string& reason) override {
        seen.push_back("failed " + ad + " " + reason);
    }
};

struct Screen : AdPlaceholder {
    bool shown = false;
    float seconds = 0.0f;
    // Set by show(); a test calls it as the player would, with true for a video taken to its end
    // and false for one closed early.
    End end;
    void show(const std::string&, float s, End e) override {
        shown = true;
        seconds = s;
        end = std::move(e);
    }
    void hide() override { shown = false; }
};

class SimulatedAdsTest : public ::testing::Test {
protected:
    SimulatedAdsTest()
        : screenOwned(std::make_unique<Screen>()),
          screen(*screenOwned),
          ads([this](std::function<void()> fn) { posted.push_back(std::move(fn)); },
              std::move(screenOwned)) {
        ads.init("app-id");
        ads.setListener(&reports);
    }
    // Runs what was posted to the main thread, as the next frame would.
    void pump() {
        // The batch is moved out first, so a function that posts more work does not change the
        // vector being walked; the new work waits for the next pump(). The clear() is needed
        // because a moved-from vector has no promised content.
        auto batch = std::move(posted);
        posted.clear();
        for (auto& fn : batch) {
            fn();
        }
    }
    // Plays frames of 0.1 s, each an update followed by its reports; run(1.0f) makes ten of them.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            ads.update(0.1f);
            pump();
        }
    }
    // Clears the load report as well, so a caller's expected list starts at "present". A failed
    // ASSERT leaves this helper but not the test that called it.
    void loadRewarded() {
        ads.load("Rewarded");
        run(1.0f);
        ASSERT_TRUE(ads.isReady("Rewarded"));
        reports.seen.clear();
    }

    std::vector<std::function<void()>> posted;
    Reports reports;
    std::unique_ptr<Screen> screenOwned;
    Screen& screen;
    // Declared after the queue, the listener and the screen reference, so it is destroyed before
    // them.
    SimulatedAds ads;
};

}  // namespace

TEST_F(SimulatedAdsTest, AWatchedVideoPaysThenClosesWithBothDismissReports) {
    ads.setScript({.currency = "coins", .amount = 25.0});
    ads.load("Rewarded");
    EXPECT_FALSE(ads.isReady("Rewarded"));
    run(1.0f);
    ASSERT_TRUE(ads.isReady("Rewarded"));
    EXPECT_EQ(reports.seen, std::vector<std::string>{"loaded Rewarded"});
    reports.seen.clear();

    ads.show("Rewarded");
    EXPECT_TRUE(reports.seen.empty()) << "reports wait for the main-thread queue";
    EXPECT_TRUE(screen.shown);
    EXPECT_GE(screen.seconds, 2.0f);
    // Showing uses up the loaded video at once, before any report is delivered.
    EXPECT_FALSE(ads.isReady("Rewarded"));
    pump();
    EXPECT_EQ(reports.seen, std::vector<std::string>{"present Rewarded"});

    // Together the two runs bracket the video's length: still playing after about 2.5 s, over
    // after about 3.5 s.
    run(2.5f);
    EXPECT_TRUE(ads.isShowing());
    EXPECT_EQ(reports.seen.size(), 1u);
    run(1.0f);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_FALSE(screen.shown);
    EXPECT_EQ(reports.seen,
              (std::vector<std::string>{"present Rewarded", "reward Rewarded coins 25.000000",
                                        "will-dismiss Rewarded", "did-dismiss Rewarded"}));
    EXPECT_FALSE(ads.isReady("Rewarded")) << "each video is loaded afresh";
}

TEST_F(SimulatedAdsTest, ScriptedMisbehaviour) {
    const struct {
        const char* name;
        SimulatedAds::Script script;
        std::vector<std::string> expected;
        bool stillShowing;
    } cases[] = {
        {"closed before the reward",
         {.closedEarly = true},
         {"present Rewarded", "will-dismiss Rewarded", "did-dismiss Rewarded"},
         false},
        // Last: a video that never finishes keeps the ad busy for good.
        {"never finishes", {.neverFinishes = true}, {"present Rewarded"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default script lets the load succeed; the case's own script is set after it and so
        // affects the showing alone.
        ads.setScript({});
        loadRewarded();
        ads.setScript(c.script);
        ads.show("Rewarded");
        // Far longer than a video lasts, so one still showing is not merely slow.
        run(60.0f);
        EXPECT_EQ(reports.seen, c.expected);
        EXPECT_EQ(ads.isShowing(), c.stillShowing);
        EXPECT_EQ(screen.shown, c.stillShowing);
    }
}

TEST_F(SimulatedAdsTest, AFailedLoadIsReportedAndALaterLoadTriesAgain) {
    ads.setScript({.loadFails = true});
    ads.load("Rewarded");
    run(2.0f);
    EXPECT_FALSE(ads.isReady("Rewarded"));
    // Exactly one report after two seconds: the failed load is not repeated until load() is called
    // again.
    EXPECT_EQ(reports.seen, std::vector<std::string>{"failed Rewarded no fill"});

    ads.setScript({});
    ads.load("Rewarded");
    run(1.0f);
    EXPECT_TRUE(ads.isReady("Rewarded"));
}

TEST_F(SimulatedAdsTest, ShowingWhatIsNotReadyDoesNothing) {
    ads.show("Rewarded");
    run(5.0f);
    EXPECT_TRUE(reports.seen.empty());
    EXPECT_FALSE(screen.shown);
}

TEST_F(SimulatedAdsTest, NothingLoadsBeforeInit) {
    // The fixture's ads are already initialised, so a second object is needed. It has no
    // placeholder, as nothing gets as far as being shown.
    SimulatedAds fresh([this](std::function<void()> fn) { posted.push_back(std::move(fn)); },
                       nullptr);
    fresh.setListener(&reports);
    fresh.load("Rewarded");
    // Two seconds of updates, twice what a load is given elsewhere; one pump() afterwards delivers
    // whatever was posted during them.
    for (int i = 0; i < 20; ++i) {
        fresh.update(0.1f);
    }
    pump();
    EXPECT_FALSE(fresh.isReady("Rewarded"));
    EXPECT_TRUE(reports.seen.empty());
}

TEST_F(SimulatedAdsTest, ThePlayerCutsAVideoShortToItsEndOrClosesItEarly) {
    const struct {
        bool toTheEnd;
        std::vector<std::string> expected;
    } cases[] = {
        {true,
         {"present Rewarded", "reward Rewarded coins 1.000000", "will-dismiss Rewarded",
          "did-dismiss Rewarded"}},
        {false, {"present Rewarded", "will-dismiss Rewarded", "did-dismiss Rewarded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toTheEnd ? "to the end" : "closed early");
        loadRewarded();
        ads.show("Rewarded");
        // No pump() here, so the "present" report is still queued when the video is cut and must
        // come out ahead of the closing ones.
        ads.update(0.1f);
        ASSERT_TRUE(screen.shown);
        screen.end(c.toTheEnd);
        EXPECT_FALSE(screen.shown);
        EXPECT_FALSE(ads.isShowing());
        pump();
        EXPECT_EQ(reports.seen, c.expected);
        // Runs past the time at which the video would have ended by itself.
        run(5.0f);
        EXPECT_EQ(reports.seen, c.expected) << "the video's own end reports nothing more";
    }
}
