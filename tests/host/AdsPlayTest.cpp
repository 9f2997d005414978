// Ads and rewarded videos played end to end with the real binary and its simulated ad
// networks: the banner strip under the puzzle (not on the main screen, never for a buyer), a
// rewarded video offered by the puzzle's video button, watched to its end and collected once,
// one closed early that pays nothing, and the interstitial a level end brings. Screenshots taken
// on the way are checked at known pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/AppConfig.h"
#include "base/QXClock.h"
#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"
#include "support/HeadlessPlayFixture.h"

namespace {

using playtest::Rgb;

constexpr const char* kNow = "2026-01-02T10:00";
constexpr int kCash = 100;
// Above the banner's level (15) and no rate level of the shipped tables.
constexpr int kLevel = 16;
// The first video of a day pays 25 ± 5 (shipped configuration).
constexpr int kLeastReward = 20;
constexpr int kMostReward = 30;

// The banner strip's face and its "AD" badge (host/NodeBannerStrip.h); design points from the
// top of a 540 x 960 shot.
constexpr Rgb kBannerFace{236, 239, 245};
constexpr Rgb kBadge{255, 196, 0};
constexpr int kBannerFaceX = 8, kBannerFaceY = 950;
constexpr int kBadgeX = 24, kBadgeY = 935;
// The puzzle's video button (design points, origin bottom left).
constexpr const char* kVideoButton = "482 300";

class AdsPlayTest : public playtest::HeadlessPlay {
protected:
    // A returning player at `kLevel` with `kCash` coins who has seen the day's prompts, the
    // guides and the daily challenge's announcement, stored as the game stores it.
    void writePlayer(bool bought) {
        ASSERT_TRUE(AppConfig::loadSettings(std::string(WORDLOOM_RESOURCE_DIR) + "/settings.json"));
        int now = 0;
        ASSERT_TRUE(QXClock::parseLocalTime(kNow, now));
        const std::string data = dir.file("data");
        std::filesystem::create_directories(data);
        SecurityLogic cipher;
        cipher.setKey(AppConfig::SECURITY_STORAGE_KEY);
        LocalStorageLogic store(cipher, data + "/local.storage");
        const std::string day = std::to_string(now);
        ASSERT_TRUE(store.setValue("UserData", "{\"level\":" + std::to_string(kLevel) +
                                                   ",\"cash\":" + std::to_string(kCash) +
                                                   ",\"isBought\":" + (bought ? "true" : "false") +
                                                   "}\n"));
        ASSERT_TRUE(store.setValue(
            "ExtraData", "{\"firstAccessTime\":" + std::to_string(now - 3 * 24 * 3600) +
                             ",\"lastDailyBonusTime\":" + day + ",\"lastVersionUpdateTime\":" +
                             day + ",\"lastSuggestTurnNotificaitonTime\":" + day + "}\n"));
        ASSERT_TRUE(store.setValue("GuideData", "[\"basics\",\"extra_words\",\"challenge\"]\n"));
        ASSERT_TRUE(store.setValue("DailyChallengeData", "{\"isNewFeatureShowed\":true}\n"));
    }

    bool play(const std::string& script) {
        return run(std::string("--now ") + kNow + " --seed 7 --script " +
                   writeScript("ads.txt", script));
    }

    void expectBanner(const std::string& png, bool shown, const char* what) {
        if (shown) {
            expectColour(png, kBannerFaceX, kBannerFaceY, kBannerFace, what);
            expectColour(png, kBadgeX, kBadgeY, kBadge, what);
        } else {
            expectNotColour(png, kBannerFaceX, kBannerFaceY, kBannerFace, what);
            expectNotColour(png, kBadgeX, kBadgeY, kBadge, what);
        }
    }

    static void expectNotColour(const std::string& png, int x, int y, Rgb colour,
                                const char* what) {
        EXPECT_EQ(countColour(png, x, y, x + 1, y + 1, colour), 0)
            << what << " at " << x << "," << y << " of " << png;
    }

    // How many pixels of the box from (x0, y0) to (x1, y1) of a shot are near `colour`.
    static int countColour(const std::string& png, int x0, int y0, int x1, int y1, Rgb colour) {
        const std::string bytes = playtest::readAll(png);
        eg::Image image;
        EXPECT_TRUE(image.decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) << png;
        int count = 0;
        for (int y = y0; y < y1 && y < image.height(); ++y) {
            for (int x = x0; x < x1 && x < image.width(); ++x) {
                const std::uint8_t* p = image.pixel(x, y);
                const int distance = std::abs(p[0] - colour.r) + std::abs(p[1] - colour.g) +
                                     std::abs(p[2] - colour.b);
                count += distance < 36 ? 1 : 0;
            }
        }
        return count;
    }

    int videosToday() { return savedRecords()["ExtraData"]["videoRewardCount"].asInt(); }
};

TEST_F(AdsPlayTest, TheBannerShowsUnderThePuzzleAndAVideoWatchedToItsEndPaysOnce) {
    ASSERT_NO_FATAL_FAILURE(writePlayer(false));
    ASSERT_TRUE(play(std::string(R"(wait 1
screenshot )") + shot("main") +
                     R"(
key ENTER
wait 1
screenshot )" + shot("puzzle") +
                     R"(
# A video loads within the plug-in's next check (5 s) and its load (0.5 s).
wait 6
tap )" + kVideoButton +
                     R"(
wait 0.6
screenshot )" + shot("offer") +
                     R"(
key ENTER
wait 0.5
screenshot )" + shot("video") +
                     R"(
key ENTER
wait 0.6
screenshot )" + shot("reward") +
                     R"(
key ENTER
wait 1
screenshot )" + shot("collected") +
                     R"(
key ESCAPE
wait 0.6
# Home
tap 270 299
wait 1
screenshot )" + shot("main_again") +
                     R"(
quit
)")) << output;
    EXPECT_EQ(countInOutput("Stack push:ccbs/rewarded_video_layer.ccbi"), 1) << output;
    EXPECT_EQ(countInOutput("Stack push:ccbs/rewarded_video_done_layer.ccbi"), 1);
    const int paid = savedUser()["cash"].asInt() - kCash;
    EXPECT_GE(paid, kLeastReward);
    EXPECT_LE(paid, kMostReward);
    EXPECT_EQ(videosToday(), 1);
    EXPECT_EQ(countInOutput("banner shown"), 1);
    EXPECT_EQ(countInOutput("banner hidden"), 1);

    expectBanner(shot("main"), false, "the main screen has no banner");
    expectBanner(shot("puzzle"), true, "the banner under the puzzle");
    expectBanner(shot("collected"), true, "the banner stays with the puzzle");
    expectBanner(shot("main_again"), false, "the banner goes with the puzzle");
    // The offer's green Watch button and the reward's green tick, over the banner.
    expectColour(shot("offer"), 298, 650, playtest::kGreen, "the offer's Watch button");
    expectBanner(shot("offer"), true, "the banner over the shade");
    expectColour(shot("reward"), 250, 350, playtest::kGreen, "the reward's tick");
    // The simulated video's dark curtain covers everything, the banner too.
    expectColour(shot("video"), 8, 950, {18, 20, 30}, "the video's curtain");
    EXPECT_GT(countColour(shot("video"), 60, 340, 480, 400, kBadge), 200)
        << "the curtain's SIMULATED AD mark";
}

TEST_F(AdsPlayTest, AVideoClosedEarlyPaysNothingAndABuyerSeesNoBanner) {
    ASSERT_NO_FATAL_FAILURE(writePlayer(true));
    ASSERT_TRUE(play(std::string(R"(wait 1
key ENTER
wait 1
screenshot )") + shot("puzzle") +
                     R"(
wait 6
tap )" + kVideoButton +
                     R"(
wait 0.6
key ENTER
wait 0.5
key ESCAPE
wait 1
screenshot )" + shot("closed") +
                     R"(
quit
)")) << output;

    EXPECT_EQ(countInOutput("Stack push:ccbs/rewarded_video_layer.ccbi"), 1) << output;
    EXPECT_EQ(countInOutput("Stack push:ccbs/rewarded_video_done_layer.ccbi"), 0);
    EXPECT_EQ(countInOutput("Stack push:ccbs/pause_layer.ccbi"), 0)
        << "the video kept the Esc that closed it";
    EXPECT_EQ(savedUser()["cash"].asInt(), kCash);
    EXPECT_EQ(videosToday(), 0);
    EXPECT_EQ(countInOutput("banner shown"), 0);
    expectBanner(shot("puzzle"), false, "a buyer's puzzle");
    expectBanner(shot("closed"), false, "a buyer's puzzle");
}

TEST_F(AdsPlayTest, TheFirstInterstitialComesAtTheAdLevelAfterTheRatePromptAndEscClosesIt) {
    // Levels 1 to 9 from a new player: the shipped ads start at level 8, where the rate prompt
    // is due instead, so the first interstitial comes as level 9 starts; the script closes it
    // with Esc and plays on. The clock stands still (--now), so the interval never passes again.
    ASSERT_TRUE(run(std::string("--now ") + kNow + " --script " + WORDLOOM_TEST_DATA_DIR +
                    "/host/reach_level_10.txt"))
        << output;
    EXPECT_EQ(savedUser()["level"].asInt(), 10) << output;
    EXPECT_EQ(countInOutput("!!Ad result : 0"), 1) << output;
    EXPECT_EQ(countInOutput("Ad result"), 1);
    const std::size_t rate = output.find("Stack push:ccbs/rate_nocash_layer.ccbi");
    ASSERT_NE(rate, std::string::npos);
    EXPECT_LT(rate, output.find("!!Ad result : 0")) << "no ad while the rate prompt was due";
    EXPECT_EQ(countInOutput("Stack push:ccbs/pause_layer.ccbi"), 0) << "the ad kept its Esc";
}

}  // namespace
