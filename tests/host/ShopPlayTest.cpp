// The shop and the offers played end to end with the real binary and its simulated store:
// the shop opened from the puzzle screen, its first pack bought with the keyboard (the store
// answers from its own thread), the grant saved once per order even when the store reports the
// order again in the same run or after a restart, failed and cancelled purchases that change
// nothing, and a new player's beginner offer that opens after its pause, counts down with the
// clock and ends on time. Screenshots taken on the way are checked at known pixels.
#include <gtest/gtest.h>

#include <string>

#include "support/HeadlessPlayFixture.h"

namespace {

using playtest::kCream;
using playtest::kGold;
using playtest::kGreen;
using playtest::kOrange;

// The first pack of the shipped shop table, and a new player's cash.
constexpr int kFirstPackCash = 250;
constexpr const char* kFirstPack = "com.wordloom.coins_250";
// A cream row under the waiting layer's shade.
constexpr playtest::Rgb kWaitingRow{133, 132, 127};
// The shop's "+" beside the puzzle's cash counter (design points, origin bottom left).
constexpr const char* kShopButton = "506 904";

class ShopPlayTest : public playtest::HeadlessPlay {
protected:
    // A new player on level 1 opens the shop from the puzzle and presses Enter (the first
    // pack is selected); the store's answer is `answer`.
    bool buyFirstPack(const std::string& answer, const std::string& extra = "") {
        const std::string script = writeScript("buy.txt", std::string(R"(wait 1
tap )") + kShopButton + R"(
wait 0.6
screenshot )" + shot("shop") + R"(
key ENTER
wait 0.1
screenshot )" + shot("waiting") + R"(
store-idle 10
wait 0.2
screenshot )" + shot("answered") + R"(
wait 2
quit
)");
        return run("--now 2026-01-02T10:00 --seed 7 --store-answer " + answer + " " + extra +
                   " --script " + script);
    }

    int cash() { return savedUser()["cash"].asInt(); }
    // The lines of the data directory's analytics log that report `event`.
    int analyticsEvents(const std::string& event) {
        return countIn(playtest::readAll(dir.file("data") + "/analytics.log"),
                       "\"event\":\"" + event + "\"");
    }
    // The revenue the trackers were told of: TalkingData's charge and AppsFlyer's purchase.
    void expectRevenueReports(int orders) {
        EXPECT_EQ(analyticsEvents("onChargeRequest"), orders);
        EXPECT_EQ(analyticsEvents("onChargeSuccess"), orders);
        EXPECT_EQ(analyticsEvents("af_purchase"), orders);
    }
    // The orders kept as delivered.
    int grantedOrders() {
        int n = 0;
        const Json::Value records = savedRecords()["PendingIAPRecords"];
        for (const Json::Value& record : records) {
            n += record["granted"].asBool() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ShopPlayTest, TheFirstPackBoughtFromThePuzzlePaysOnceAndMakesABuyer) {
    ASSERT_TRUE(run("--now 2026-01-02T10:00 --frames 5")) << output;
    const int before = cash();
    ASSERT_GT(before, 0);
    ASSERT_FALSE(savedUser()["isBought"].asBool());

    ASSERT_TRUE(buyFirstPack("verified")) << output;
    EXPECT_EQ(cash(), before + kFirstPackCash);
    EXPECT_TRUE(savedUser()["isBought"].asBool());
    EXPECT_EQ(grantedOrders(), 1);
    EXPECT_EQ(countInOutput("Stack push:ccbs/iap_shop_layer.ccbi"), 1);
    EXPECT_EQ(countInOutput("QXIAPLocalFinished::Handle m_strProductID:" + std::string(kFirstPack)),
              1);
    EXPECT_EQ(countInOutput("QXIAPSucceedMessage::Handle m_strProductID:"), 1);
    EXPECT_EQ(countInOutput("Stack pop:ccbs/iap_shop_layer.ccbi"), 0) << "the shop stays open";

    // The shop: the ring around the first row, its cream face, its green buy button, the
    // close button's red and the orange title ribbon.
    expectColour(shot("shop"), 48, 232, kOrange, "the keyboard's ring on the first pack");
    expectColour(shot("shop"), 270, 200, kCream, "the first pack's row");
    expectColour(shot("shop"), 460, 245, kGreen, "the first pack's buy button");
    expectColour(shot("shop"), 270, 118, {233, 139, 58}, "the title ribbon");
    // While the store works the waiting layer darkens the shop; its answer lifts it.
    expectColour(shot("waiting"), 270, 200, kWaitingRow, "the row under the waiting layer");
    expectColour(shot("answered"), 270, 200, kCream, "the row once the store answered");
}

TEST_F(ShopPlayTest, AnOrderReportedTwiceOrAgainAfterARestartPaysOnce) {
    ASSERT_TRUE(run("--now 2026-01-02T10:00 --frames 5")) << output;
    const int before = cash();
    ASSERT_TRUE(buyFirstPack("verified", "--store-replay")) << output;
    EXPECT_EQ(countInOutput("QXIAPLocalFinished::Handle"), 2) << "the store reported it twice";
    EXPECT_EQ(countInOutput("QXIAPSucceedMessage::Handle"), 2) << "and verified it twice";
    EXPECT_EQ(countInOutput("was delivered before"), 1);
    EXPECT_EQ(countInOutput("follows no new delivery"), 1);
    EXPECT_EQ(cash(), before + kFirstPackCash);
    expectRevenueReports(1);

    // The same seed gives the same order id: after a restart the store reports that order
    // again, and the saved mark refuses it.
    ASSERT_TRUE(buyFirstPack("verified")) << output;
    EXPECT_EQ(countInOutput("QXIAPLocalFinished::Handle"), 1);
    EXPECT_EQ(countInOutput("was delivered before"), 1);
    EXPECT_EQ(countInOutput("follows no new delivery"), 1);
    EXPECT_EQ(cash(), before + kFirstPackCash);
    EXPECT_EQ(grantedOrders(), 1);
    expectRevenueReports(1);

    // Another seed is another order: it pays.
    ASSERT_TRUE(run("--now 2026-01-02T10:00 --seed 8 --script " + dir.file("buy.txt"))) << output;
    EXPECT_EQ(cash(), before + 2 * kFirstPackCash);
    EXPECT_EQ(grantedOrders(), 2);
    expectRevenueReports(2);
}

TEST_F(ShopPlayTest, FailedAndCancelledPurchasesChangeNothingAndLiftTheWait) {
    for (const char* answer : {"failed", "cancelled"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(run("--now 2026-01-02T10:00 --frames 5")) << output;
        const int before = cash();
        ASSERT_TRUE(buyFirstPack(answer)) << output;
        EXPECT_EQ(cash(), before);
        EXPECT_FALSE(savedUser()["isBought"].asBool());
        EXPECT_EQ(grantedOrders(), 0);
        EXPECT_EQ(countInOutput("QXIAPLocalFinished::Handle"), 0);
        EXPECT_EQ(countInOutput("Stack pop:ccbs/iap_shop_layer.ccbi"), 0) << "the shop stays";
        expectColour(shot("waiting"), 270, 200, kWaitingRow, "waiting for the store");
        expectColour(shot("answered"), 270, 200, kCream, "the shop as it was");
        expectColour(shot("answered"), 48, 232, kOrange, "the first pack still selected");
    }
}

// A player who reached level 10 without buying and has cash for a hint (type 3) gets the
// beginner offer once more than six hours ("beginnerOfferCDTime" 21600) have passed since the
// first look; it runs a day ("beginnerOfferDuration" 86400) by the game's clock.
// A new day's bonus claimed with Enter.
constexpr const char* kClaimBonus = "key ENTER\nwait 2\n";

class OfferPlayTest : public ShopPlayTest {
protected:
    void reachLevelTen() {
        ASSERT_TRUE(run("--now 2026-01-02T10:00 --script " WORDLOOM_TEST_DATA_DIR
                        "/host/reach_level_10.txt"))
            << output;
        ASSERT_EQ(savedUser()["level"].asInt(), 10) << output;
        ASSERT_GE(cash(), 50) << "cash for a hint";
        ASSERT_FALSE(savedUser()["isBought"].asBool());
    }

    // Starts on the main screen at `now`, takes a picture, answers what pops up first with
    // `answer` (script lines), opens the shop with S and takes a picture of it.
    bool lookAt(const std::string& now, const std::string& answer, const std::string& name) {
        const std::string script = writeScript(
            name + ".txt", "wait 1\nscreenshot " + shot(name + "_main") + "\n" + answer +
                               "key S\nwait 1\nscreenshot " + shot(name + "_shop") + "\nquit\n");
        return run("--now " + now + " --script " + script);
    }
};

TEST_F(OfferPlayTest, TheBeginnerOfferOpensAfterItsPauseCountsDownAndEndsOnTime) {
    ASSERT_NO_FATAL_FAILURE(reachLevelTen());
    EXPECT_EQ(countInOutput("Stack push:ccbs/offer_layer.ccbi"), 0);

    // Exactly six hours later the pause has not passed yet; a minute more and it has.
    ASSERT_TRUE(lookAt("2026-01-02T16:00", "", "early")) << output;
    EXPECT_EQ(countInOutput("Stack push:ccbs/offer_layer.ccbi"), 0);
    EXPECT_EQ(countInOutput("Stack push:ccbs/iap_shop_layer.ccbi"), 1);
    // Esc closes the offer pop-up; the main screen's badge on the shop button shows it runs.
    ASSERT_TRUE(lookAt("2026-01-02T16:01",
                       "key ESCAPE\nwait 0.6\nscreenshot " + shot("badge") + "\n", "open"))
        << output;
    EXPECT_EQ(countInOutput("Stack push:ccbs/offer_layer.ccbi"), 1);
    EXPECT_EQ(countInOutput("OfferLogic: offer 20 opens for 86400 seconds"), 1);
    EXPECT_EQ(countInOutput("Stack push:ccbs/iap_shop_offer_layer.ccbi"), 1);
    const Json::Value extra = savedRecords()["ExtraData"];
    EXPECT_EQ(extra["offerIAPId"].asInt(), 20);
    const int end = extra["offerEndTime"].asInt();

    // A minute before the end (a new day: its bonus comes first) the offer still runs and the
    // shop shows it; at the end it is over.
    ASSERT_TRUE(lookAt("2026-01-03T16:00", kClaimBonus, "last")) << output;
    EXPECT_EQ(countInOutput("Stack push:ccbs/iap_shop_offer_layer.ccbi"), 1);
    ASSERT_TRUE(lookAt("2026-01-03T16:01", "", "over")) << output;
    EXPECT_EQ(countInOutput("Stack push:ccbs/iap_shop_offer_layer.ccbi"), 0);
    EXPECT_EQ(countInOutput("Stack push:ccbs/iap_shop_layer.ccbi"), 1);
    EXPECT_EQ(countInOutput("Stack push:ccbs/offer_layer.ccbi"), 0) << "the next waits its pause";
    EXPECT_EQ(savedRecords()["ExtraData"]["offerEndTime"].asInt(), end);

    // The offer pop-up: its green buy button, the gold bonus burst, the navy title.
    expectColour(shot("open_main"), 270, 715, kGreen, "the offer's buy button");
    expectColour(shot("open_main"), 395, 344, kGold, "the bonus burst");
    expectColour(shot("badge"), 430, 590, kGold, "the offer badge on the shop button");
    expectColour(shot("early_main"), 430, 590, {34, 51, 107}, "no badge before the offer");
    // The offer shop: the orange banner on top (ringed only when chosen), the first pack
    // ringed; the plain shop has its first pack where the banner was.
    expectColour(shot("open_shop"), 420, 180, {255, 218, 138}, "the offer banner");
    expectColour(shot("open_shop"), 70, 350, kOrange, "the ring on the first pack");
    expectColour(shot("last_shop"), 420, 180, {255, 218, 138}, "the banner a minute before");
    expectColour(shot("over_shop"), 270, 200, kCream, "the first pack, no banner");
    expectColour(shot("over_shop"), 48, 232, kOrange, "the ring on the first pack");
    expectColour(shot("early_shop"), 270, 200, kCream, "no banner before the offer");
}

}  // namespace
