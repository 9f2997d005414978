// The runtime's trackers heard through a recording host: what each outside analytics service
// is told, in order and with its parameters, and which play-log records wait for the server.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/QXHostEntryPoints.h"
#include "base/AppConfig.h"
#include "base/ParamGameEvent.h"
#include "base/QXClock.h"
#include "base/TimeHelper.h"
#include "common/CommonLogic.h"
#include "common/EngineLogic.h"
#include "common/FacebookLogic.h"
#include "common/HostEntryPoints.h"
#include "game/GameCtrl.h"
#include "libOrvSDK/core/OrvCrypto.h"
#include "network/GameNetwork.h"
#include "store/SettingData.h"
#include "support/BridgeTestSupport.h"
#include "support/LogicTestSupport.h"
#include "support/StoreTestSupport.h"
#include "track/AFTracker.h"
#include "track/FBTracker.h"
#include "track/TalkingDataTracker.h"
#include "track/TrackHelper.h"
#include "track/TrackManager.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/ViewManager.h"

namespace {

// Longer than the 35 characters Firebase takes.
const char* const kPlayer = "0123456789-abcdefghij-0123456789-wxyz";

// A host whose analytics sink writes each call as "service event name=value ...", texts
// unquoted, and whose Facebook bridge notes its calls the same way.
class AnalyticsHost : public OrvHost, public OrvAnalyticsSink {
public:
    // Grows through the whole case and is not cleared; callers remember its size and read the rest
    // with since().
    std::vector<std::string> lines;
    int flushes = 0;
    std::string player = kPlayer;

    // The host is its own sink, so sink calls and Facebook bridge calls land in one list and their
    // relative order can be compared.
    OrvAnalyticsSink* analyticsSink() override { return this; }
    void record(const std::string& service, const std::string& event,
                const Params& params) override {
        // Parameters are written in the order of the container, so the expected lines depend on
        // that order as well as on the values.
        std::string line = service + " " + event;
        for (const auto& [name, value] : params) {
            line += " " + name + "=" + text(value);
        }
        lines.push_back(line);
    }
    void flush() override { ++flushes; }
    bool logFacebookEvent(const std::string& name, const std::string& json) override {
        // The JSON text is kept exactly as received, including a closing newline, which is why the
        // expected Facebook lines end in "\n".
        lines.push_back("facebook " + name + " " + json);
        return true;
    }
    bool fetchDeferredDeepLink() override {
        lines.push_back("facebook fetchDeferredDeepLink");
        return true;
    }
    std::optional<std::string> getUniqueId() override { return player; }
    // A constant order id makes the charge lines predictable.
    std::optional<std::string> generateGUID() override { return "order-1"; }
    std::string platform = "GooglePlay";
    std::optional<std::string> getIAPPlatform() override { return platform; }

    // The lines recorded since `from` lines.
    std::vector<std::string> since(std::size_t from) const {
        // Clamping keeps the start iterator within the list; a from at or beyond the size gives an
        // empty result.
        return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())),
                lines.end()};
    }

private:
    static std::string text(const Json::Value& value) {
        if (value.isString()) {
            return value.asString();
        }
        // FastWriter ends its output with a newline, which pop_back removes: the integer 80 is
        // written as "80\n" and becomes "80".
        std::string written = Json::FastWriter().write(value);
        written.pop_back();
        return written;
    }
};

class TrackersTest : public logictest::LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // checked here before the tables and the player are used.
        if (HasFatalFailure()) {
            return;
        }
        installTables({
            {TableManager::CHAPTER, fixture("chapter.tsv")},
            {TableManager::EXTRA_WORD, fixture("extra_word.tsv")},
            {TableManager::USER_TYPE, fixture("user_type.tsv")},
            {TableManager::CHAPTER_REWARD_ADJUST, fixture("chapter_reward_adjust.tsv")},
            {TableManager::IAP_SHOP, trackFixture("iap_shop.tsv")},
        });
        // With the clock fixed, the dates and times in the records can be computed from kNow.
        QXClock::setFixed(kNow);
        // Level 7 and 300 cash appear as level and afterCash in the records. The playing level is
        // set to 6 so that a mix-up of the two levels would show.
        givePlayer(7, 300, false);
        user()->setPlayingLevel(6);
        // Requests queued during set-up are left out of serverRecords().
        waitingBefore_ = GameNetwork::getInstance()->queuedRequests().size();
    }
    void TearDown() override {
        // startPuzzle leaves the game on screen; it is hidden before the base class takes down
        // what it set up.
        if (ViewManager::GetInstance()->isGameShown()) {
            ViewManager::GetInstance()->hideGame();
        }
        QXClock::clearFixed();
        LogicTest::TearDown();
    }

    static std::string trackFixture(const std::string& file) {
        return testsupport::readFile(WORDLOOM_TEST_DATA_DIR "/track/" + file);
    }

    // Sends `event` and answers what the services were told meanwhile.
    std::vector<std::string> told(const GameEvent& event) {
        // Lines are collected as soon as dispatch returns, so a report put off to a later frame is
        // not in the answer. Some cases ignore the result and call this just to put the trackers
        // into a state.
        const std::size_t before = host_.lines.size();
        GameEvent::dispatch(event);
        return host_.since(before);
    }
    std::vector<std::string> told(GameEvent::Type id) { return told(GameEvent(id)); }

    static ParamGameEvent withInts(GameEvent::Type id, std::vector<int> ints) {
        ParamGameEvent event(id);
        // The integers are read by position: {80, 3} for a chapter reward is the amount, then the
        // detail.
        event.ints = std::move(ints);
        return event;
    }
    static ParamGameEvent withStrs(GameEvent::Type id, std::vector<std::string> strs) {
        ParamGameEvent event(id);
        event.strs = std::move(strs);
        return event;
    }

    // The play-log records queued for the server since the case began, as "KEY {json}".
    std::vector<std::string> serverRecords() const {
        std::vector<std::string> records;
        const auto& queue = GameNetwork::getInstance()->queuedRequests();
        // Indexing from waitingBefore_ assumes that nothing has left the front of the queue since
        // that size was taken.
        for (std::size_t i = waitingBefore_; i < queue.size(); ++i) {
            const std::string key = queue[i].msg["key"].asString();
            // The rfind call at position 0 is a prefix test. Requests on other routes, or with
            // keys that do not begin with A_, are skipped.
            if (queue[i].route == "save" && key.rfind("A_", 0) == 0) {
                // Object members are written in name order on one line, so the expected records
                // list their fields alphabetically.
                std::string value = Json::FastWriter().write(queue[i].msg["value"]);
                value.pop_back();
                records.push_back(key + " " + value);
            }
        }
        return records;
    }

    static constexpr int kNow = 1'767'348'000;  // 2026-01-02 10:00 UTC
    AnalyticsHost host_;
    // Takes the address of host_, so it must be declared after it: members are destroyed in
    // reverse order, and this one goes first.
    bridgetest::HostInstalled installed_{&host_};
    std::size_t waitingBefore_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(TrackersTest, EveryGainOfCashReachesTheServerFirebaseAndTalkingDataAsOneTypeAndDetail) {
    // The daily reward event carries just an amount; its detail is the date of the fixed clock.
    const std::string today = GenerateDateStrByTime(kNow);
    // One word names the source for all services: reason at TalkingData, type at Firebase and on
    // the server. The server log counts spending as positive, so a gain of 80 is written as
    // costCash -80. The events report cash without granting it, which is why afterCash stays at
    // 300 in each row.
    const struct {
        ParamGameEvent event;
        Lines lines;
        Lines records;
    } cases[] = {
        {withInts(GameEvent::GE_CHAPTER_REWARD, {80, 3}),
         {"talkingdata onReward virtualCurrencyAmount=80 reason=chapter",
          "firebase earn_virtual_currency virtual_currency_name=cash value=80 type=chapter "
          "param=3"},
         {R"(A_CashLog {"afterCash":300,"costCash":-80,"level":7,"param":"3","playingLevel":6,"type":"chapter"})"}},
        {withInts(GameEvent::GE_DAILY_REWARD, {25}),
         {"talkingdata onReward virtualCurrencyAmount=25 reason=daily",
          "firebase earn_virtual_currency virtual_currency_name=cash value=25 type=daily param=" +
              today},
         {R"(A_CashLog {"afterCash":300,"costCash":-25,"level":7,"param":")" + today +
          R"(","playingLevel":6,"type":"daily"})"}},
        {withInts(GameEvent::GE_EXTRA_REWARD, {40, 2}),
         {"talkingdata onReward virtualCurrencyAmount=40 reason=extra",
          "firebase earn_virtual_currency virtual_currency_name=cash value=40 type=extra param=2"},
         {R"(A_CashLog {"afterCash":300,"costCash":-40,"level":7,"param":"2","playingLevel":6,"type":"extra"})"}},
        {withInts(GameEvent::GE_BONUS_REWARD, {7, 1}),
         {"talkingdata onReward virtualCurrencyAmount=7 reason=bonus",
          "firebase earn_virtual_currency virtual_currency_name=cash value=7 type=bonus param=1"},
         {R"(A_CashLog {"afterCash":300,"costCash":-7,"level":7,"param":"1","playingLevel":6,"type":"bonus"})"}},
        {withInts(GameEvent::GE_DC_REWARD, {30, 1204}),
         {"talkingdata onReward virtualCurrencyAmount=30 reason=dc",
          "firebase earn_virtual_currency virtual_currency_name=cash value=30 type=dc param=1204"},
         {R"(A_CashLog {"afterCash":300,"costCash":-30,"level":7,"param":"1204","playingLevel":6,"type":"dc"})"}},
        // The rate reward's detail is the player's level.
        {withInts(GameEvent::GE_RATE_REWARD, {50}),
         {"talkingdata onReward virtualCurrencyAmount=50 reason=rate",
          "firebase earn_virtual_currency virtual_currency_name=cash value=50 type=rate param=7"},
         {R"(A_CashLog {"afterCash":300,"costCash":-50,"level":7,"param":"7","playingLevel":6,"type":"rate"})"}},
        {withInts(GameEvent::GE_VIDEO_REWARD, {20, 3}),
         {"talkingdata onReward virtualCurrencyAmount=20 reason=video",
          "firebase earn_virtual_currency virtual_currency_name=cash value=20 type=video param=3"},
         {R"(A_CashLog {"afterCash":300,"costCash":-20,"level":7,"param":"3","playingLevel":6,"type":"video"})"}},
        // The first-launch cash never reaches the server.
        {withInts(GameEvent::GE_USER_INIT, {40}),
         {"talkingdata onReward virtualCurrencyAmount=40 reason=init",
          "firebase earn_virtual_currency virtual_currency_name=cash value=40 type=init param="},
         {}},
        // A purchase: the shop row's cash and product id; TalkingData waits for the store.
        {withInts(GameEvent::GE_IAP_SUCC, {1}),
         {"firebase earn_virtual_currency virtual_currency_name=cash value=600 type=iap param=2"},
         {R"(A_CashLog {"afterCash":300,"costCash":-600,"level":7,"param":"2","playingLevel":6,"type":"iap"})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event.type);
        // Moved forward for each row, so that the records of earlier rows are not counted again.
        waitingBefore_ = GameNetwork::getInstance()->queuedRequests().size();
        EXPECT_EQ(told(c.event), c.lines);
        EXPECT_EQ(serverRecords(), c.records);
    }
}

TEST_F(TrackersTest, AHintIsReportedAsSpentCashOnlyWhenAWordWasHinted) {
    // Starting level 5 also makes it the playing level, so the records below say playingLevel 5
    // instead of the 6 from SetUp.
    GameRuntime::GetInstance()->getGameCtrl()->startPuzzle(5);
    ASSERT_EQ(TrackHelper::getRunningPuzzleType(), 0);
    // Taken after the start of the puzzle, which may queue requests of its own.
    waitingBefore_ = GameNetwork::getInstance()->queuedRequests().size();
    // The level is identified by the MD5 of its words joined with commas. The order counts: the
    // same words arranged differently give another digest.
    const std::string md5 = OrvCrypto::CalcMD5("eat,tee,tea");

    // An empty word means that no hint was given, so neither a service nor the server may count it
    // as spending.
    EXPECT_EQ(told(withStrs(GameEvent::GE_HINT, {""})), Lines{}) << "the shop opened instead";
    EXPECT_EQ(serverRecords(), Lines{});

    // The word itself goes to the server alone. Firebase gets the level, 5, as param, while the
    // cash record has "regular" there.
    EXPECT_EQ(told(withStrs(GameEvent::GE_HINT, {"eat"})),
              (Lines{"talkingdata onPurchase item=hint itemNumber=1 priceInVirtualCurrency=25",
                     "firebase spend_virtual_currency item_name=hint_regular "
                     "virtual_currency_name=cash value=25 type=hint_regular param=5"}));
    // One hint makes two records, the cash log first. Here costCash is +25, the opposite sign to a
    // reward.
    EXPECT_EQ(
        serverRecords(),
        (Lines{
            R"(A_CashLog {"afterCash":300,"costCash":25,"level":7,"param":"regular","playingLevel":5,"type":"hint"})",
            R"(A_Hint {"hintWord":"eat","level":5,"levelMd5":")" + md5 + R"("})"}));
}

TEST_F(TrackersTest, LevelsStartAndFinishOnTheServerAndFirebase) {
    // The puzzle is started outside told(), so what its start reports is not mixed with the two
    // events sent by hand below.
    GameRuntime::GetInstance()->getGameCtrl()->startPuzzle(2);
    const std::string md5 = OrvCrypto::CalcMD5("art,rat,tar,star");
    waitingBefore_ = GameNetwork::getInstance()->queuedRequests().size();
    EXPECT_EQ(told(GameEvent::GE_LEVEL_START), Lines{"firebase level_start level_name=level_2"});
    EXPECT_EQ(told(GameEvent::GE_LEVEL_FINISH),
              Lines{"firebase level_end level_name=level_2 success=1"});
    // Start and finish share the key A_Level; the finish record is told apart by its endTime,
    // which comes from the fixed clock.
    EXPECT_EQ(serverRecords(), (Lines{R"(A_Level {"level":2,"levelMd5":")" + md5 + R"("})",
                                      R"(A_Level {"endTime":")" + TrackHelper::getMysqlTime(kNow) +
                                          R"(","level":2,"levelMd5":")" + md5 + R"("})"}));
}

TEST_F(TrackersTest, ALevelUpReachesTheServicesInCreationOrderAndMilestonesAreEventsOfTheirOwn) {
    // Both levels give the same reports in the order TalkingData, Facebook, Firebase, AppsFlyer.
    // Level 30 adds the event Level30 right after TalkingData's own level line, and level 20 adds
    // none.
    const struct {
        int level;
        Lines lines;
    } cases[] = {
        {20,
         {std::string("talkingdata setAccount accountId=") + kPlayer,
          "talkingdata setLevel level=20",
          R"(facebook fb_mobile_level_achieved {"fb_level":20})"
          "\n",
          "firebase level_up level=20", "appsflyer af_level_achieved af_level=20"}},
        {30,
         {std::string("talkingdata setAccount accountId=") + kPlayer,
          "talkingdata setLevel level=30", "talkingdata Level30",
          R"(facebook fb_mobile_level_achieved {"fb_level":30})"
          "\n",
          "firebase level_up level=30", "appsflyer af_level_achieved af_level=30"}},
    };
    told(GameEvent::GE_APP_FINISH_LAUNCHING);  // AppsFlyer takes events from its launch on
    for (const auto& c : cases) {
        // The event carries no level, so the player has to be at the new level before it is sent.
        givePlayer(c.level, 300, false);
        EXPECT_EQ(told(GameEvent::GE_LEVEL_UP), c.lines) << c.level;
    }
}

TEST_F(TrackersTest, LogInAndLaunchNameThePlayerWithFirebaseTakingAtMost35Characters) {
    const std::string shortId = "short-id";
    // The long id has 37 characters, so Firebase gets it without the last two while TalkingData
    // gets it whole. substr leaves the shorter id as it is. After the loop the host still answers
    // with the short id, which the launch check below relies on.
    for (const std::string& player : {std::string(kPlayer), shortId}) {
        host_.player = player;
        EXPECT_EQ(told(GameEvent::GE_LOGIN),
                  (Lines{"talkingdata setAccount accountId=" + player,
                         "talkingdata setAccountType accountType=0", "talkingdata setLevel level=7",
                         "firebase setUserId userId=" + player.substr(0, 35), "firebase app_open",
                         "facebook fetchDeferredDeepLink"}));
    }
    // A launch reports itself and then the customer id; a return to the foreground repeats just
    // the launch line, and going to the background reports nothing.
    EXPECT_EQ(told(GameEvent::GE_APP_FINISH_LAUNCHING),
              (Lines{"appsflyer trackAppLaunch",
                     "appsflyer setCustomerUserId customerUserId=" + shortId}));
    EXPECT_EQ(told(GameEvent::GE_APP_ENTER_FOREGROUND), Lines{"appsflyer trackAppLaunch"});
    EXPECT_EQ(told(GameEvent::GE_APP_ENTER_BACKGROUND), Lines{});
}

TEST_F(TrackersTest, AppsFlyerTakesNothingWithoutAWellFormedDeveloperKey) {
    // The accepted key has 22 letters and digits. One character fewer, one more, or a dash within
    // the right length makes it invalid, as does an empty text.
    const struct {
        const char* key;
        bool valid;
    } cases[] = {{"WlAfDev7Kq2mZ9xR4tB8nC", true},
                 {"WlAfDev7Kq2mZ9xR4tB8n", false},
                 {"WlAfDev7Kq2mZ9xR4tB8nC1", false},
                 {"WlAfDev7Kq2mZ9xR4tB8n-", false},
                 {"", false}};
    // The override lasts beyond this case, so the configured value is kept and put back at the
    // end. The loop uses EXPECT, not ASSERT, so that a failed row cannot skip that step.
    const std::string shipped = AppConfig::setting(AFTracker::DEV_KEY_SETTING);
    for (const auto& c : cases) {
        EXPECT_EQ(AFTracker::isDevKey(c.key), c.valid) << c.key;
        AppConfig::overrideSetting(AFTracker::DEV_KEY_SETTING, c.key);
        // With a valid key a launch gives two lines, the launch and the customer id. The setting
        // is read again at each launch event, as the rows change it within one run.
        const Lines lines = told(GameEvent::GE_APP_FINISH_LAUNCHING);
        EXPECT_EQ(lines.size(), c.valid ? 2u : 0u) << c.key;
    }
    AppConfig::overrideSetting(AFTracker::DEV_KEY_SETTING, shipped);
}

TEST_F(TrackersTest, AStoreConfirmedPurchaseReportsRevenueAndARoundedChargeToTheRightServices) {
    // AppsFlyer reports the purchase only if it has been launched first.
    told(GameEvent::GE_APP_FINISH_LAUNCHING);
    // The charge is a whole number but not the rounded revenue: row 1 has revenue 1.75, which
    // would round to 2, and a charge of 3. Product ids are one above the row index, so a mix-up of
    // the two would show.
    const struct {
        int row;
        const char* revenue;
        int amount;
        int cash;
        int id;
    } cases[] = {{0, "0.693", 1, 250, 1}, {1, "1.75", 3, 600, 2}, {2, "1.743", 2, 590, 3}};
    for (const auto& c : cases) {
        const std::string id = std::to_string(c.id);
        const Lines lines = told(withInts(GameEvent::GE_IAP_VERIFY_SUCC, {c.row}));
        // Guards the three index accesses below.
        ASSERT_EQ(lines.size(), 3u) << c.row;
        EXPECT_EQ(lines[0], "talkingdata onChargeRequest orderId=order-1 iapId=" + id +
                                " currencyAmount=" + std::to_string(c.amount) +
                                " currencyType=USD virtualCurrencyAmount=" +
                                std::to_string(c.cash) + " paymentType=GooglePlay");
        EXPECT_EQ(lines[1], "talkingdata onChargeSuccess orderId=order-1");
        // The revenue is a real number: compare its value, not its digits.
        const std::string prefix = "appsflyer af_purchase af_revenue=";
        // The prefix must match before the rest is cut off and parsed. stod then stops at the
        // space in front of af_content_id.
        ASSERT_EQ(lines[2].rfind(prefix, 0), 0u) << lines[2];
        EXPECT_DOUBLE_EQ(std::stod(lines[2].substr(prefix.size())), std::stod(c.revenue));
        EXPECT_NE(lines[2].find(" af_content_id=" + id + " af_currency=USD"), std::string::npos)
            << lines[2];
    }
}

TEST_F(TrackersTest, APurchaseOfARowTheShopLacksIsLoggedAndReportsNothing) {
    told(GameEvent::GE_APP_FINISH_LAUNCHING);
    bridgetest::OrvLogCapture log;
    // Index 99 lies beyond the shop table. Both purchase events look the row up, so each must cope
    // with its absence.
    for (GameEvent::Type id : {GameEvent::GE_IAP_SUCC, GameEvent::GE_IAP_VERIFY_SUCC}) {
        EXPECT_EQ(told(withInts(id, {99})), Lines{}) << id;
    }
    EXPECT_EQ(serverRecords(), Lines{});
    bool positionLogged = false;
    for (const std::string& text : log.texts()) {
        // A log text that starts with the source path of the trackers shows that the position was
        // written. One such text from either event is enough.
        positionLogged = positionLogged || text.rfind("Classes/track/", 0) == 0;
    }
    EXPECT_TRUE(positionLogged);
}

TEST_F(TrackersTest, ScreenChoicesAreTalkingDataEventsWithTheIntegerWinningANameClash) {
    ParamGameEvent rate(GameEvent::GE_RATE);
    rate.strMap["from"] = "main";
    // The same name is given as text and as integer; TalkingData must receive select=4, not "go".
    ParamGameEvent clash(GameEvent::GE_DC_START_LAYER);
    clash.strMap["select"] = "go";
    clash.intMap["select"] = 4;
    ParamGameEvent donate(GameEvent::GE_DONATE_LAYER);
    donate.strMap["select"] = "IapId:10";
    ParamGameEvent reject(GameEvent::GE_DONATE_REJECT_LAYER);
    reject.strMap["select"] = "reject";
    ParamGameEvent extra(GameEvent::GE_EXTRA_WORD_FOUND);
    extra.strs = {"ate"};
    // The two donate events come out with level=7, which they do not carry themselves: it is taken
    // from the player. An extra word found produces no line for the services.
    const struct {
        ParamGameEvent event;
        Lines lines;
    } cases[] = {
        {rate, {"talkingdata Rate from=main"}},
        {clash, {"talkingdata DCStartLayer select=4"}},
        {donate, {"talkingdata DonateLayer level=7 select=IapId:10"}},
        {reject, {"talkingdata DonateRejectLayer level=7 select=reject"}},
        {extra, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(told(c.event), c.lines) << c.event.type;
    }
}

TEST_F(TrackersTest, FacebookEventsAreOneCompactObjectWithATextReplacingAnInteger) {
    ParamGameEvent event(GameEvent::GE_NONE);
    event.intMap["a"] = 1;
    event.intMap["b"] = 2;
    event.strMap["b"] = "two";
    // The tracker is called directly here, not through dispatch, so told() cannot collect the
    // lines.
    const std::size_t before = host_.lines.size();
    // The name is passed separately, so the event type plays no part. On a name clash the text
    // wins here, b being "two" and not 2, which is the reverse of the TalkingData rule.
    FBTracker::create()->sendEvent("custom", event);
    EXPECT_EQ(host_.since(before), Lines{"facebook custom {\"a\":1,\"b\":\"two\"}\n"});
}

TEST_F(TrackersTest, ADeferredDeepLinkSetsTheCampaignOnlyWhenItsPathNamesOne) {
    // The path is what stands between "://" and "?". In the first link it is
    // facebook_ad_campaign=spring, so the value is spring and the query is dropped. The second
    // link has the name in its query, and the third has no value.
    const struct {
        const char* link;
        const char* campaign;  // null: nothing is set
    } cases[] = {
        {"x://facebook_ad_campaign=spring?ref=1", "spring"},
        {"x://promo?facebook_ad_campaign=spring", nullptr},
        {"x://facebook_ad_campaign", nullptr},
        {"", nullptr},
    };
    EngineLogic* mainThread = CommonLogic::getInstance()->getEngineLogic();
    for (const auto& c : cases) {
        const std::size_t before = host_.lines.size();
        libcommon::facebookOnDeferredDeepLink(c.link);
        EXPECT_EQ(host_.since(before), Lines{}) << "heard on the main thread's next frame";
        // The callback just leaves work for the main thread; this update runs it, and the two
        // Firebase lines appear.
        mainThread->update(0);
        const Lines expected =
            c.campaign == nullptr
                ? Lines{}
                : Lines{std::string("firebase setUserProperty name=facebook_ad_campaign value=") +
                            c.campaign,
                        std::string("firebase campaign_details source=facebook medium= campaign=") +
                            c.campaign};
        EXPECT_EQ(host_.since(before), expected) << c.link;
    }
}

TEST_F(TrackersTest, AnInstallAttributionIsSavedAndNamesTheCampaignUnlessItCannotBeRead) {
    bridgetest::OrvLogCapture log;
    // The attribution arrives as JSON text in the first string; the server record holds it as an
    // object under its own key.
    EXPECT_EQ(told(withStrs(GameEvent::GE_IAD_ATTRIBUTION, {R"({"iad-campaign-name":"fall"})"})),
              (Lines{"firebase setUserProperty name=iad_campaign value=fall",
                     "firebase campaign_details source=iad medium= campaign=fall"}));
    EXPECT_EQ(serverRecords(), Lines{R"(A_IAdAttribution {"iad-campaign-name":"fall"})"});
    // Readable JSON without a campaign name still counts as an attribution: both lines are sent,
    // with an empty campaign.
    EXPECT_EQ(told(withStrs(GameEvent::GE_IAD_ATTRIBUTION, {R"({"other":null})"})),
              (Lines{"firebase setUserProperty name=iad_campaign value=",
                     "firebase campaign_details source=iad medium= campaign="}));

    waitingBefore_ = GameNetwork::getInstance()->queuedRequests().size();
    // Text that cannot be parsed stops the report before both Firebase and the server record.
    EXPECT_EQ(told(withStrs(GameEvent::GE_IAD_ATTRIBUTION, {"{broken"})), Lines{});
    EXPECT_EQ(serverRecords(), Lines{});
    // A plain GameEvent has no strings to read, so the trackers must not take the parameters for
    // granted.
    EXPECT_EQ(told(GameEvent::GE_IAD_ATTRIBUTION), Lines{}) << "sent without parameters";
}

TEST_F(TrackersTest, WithNoDialogOpenTheScreenIsThePuzzleShownOrNone) {
    // The assertions fix the starting point: with neither a dialog nor a game there is no screen
    // to name, so both events stay silent.
    ASSERT_EQ(CCBDialogManager::GetTopDialog(), nullptr);
    ASSERT_FALSE(ViewManager::GetInstance()->isGameShown());
    EXPECT_EQ(told(withStrs(GameEvent::GE_DIALOG_POP, {"ccbs/x.ccbi"})), Lines{});
    EXPECT_EQ(told(withStrs(GameEvent::GE_DIALOG_PUSH, {"ccbs/x.ccbi"})), Lines{});

    GameRuntime::GetInstance()->getGameCtrl()->startPuzzle(2);
    ASSERT_TRUE(ViewManager::GetInstance()->isGameShown());
    ASSERT_EQ(CCBDialogManager::GetTopDialog(), nullptr);
    // The screen is worked out from what is showing after the pop, not from the file named in the
    // event, and the same text serves as name and class.
    EXPECT_EQ(told(withStrs(GameEvent::GE_DIALOG_POP, {"ccbs/x.ccbi"})),
              Lines{"firebase setCurrentScreen screenName=puzzle_layer screenClass=puzzle_layer"});
}

TEST_F(TrackersTest, WithAnalyticsTurnedOffNoServiceHearsAnythingButTheServerKeepsItsLog) {
    settings()->setAnalytics(false);
    told(GameEvent::GE_APP_FINISH_LAUNCHING);
    Lines heard;
    // The list holds plain GameEvent copies, and a ParamGameEvent placed in it would lose its
    // integers. The chapter reward is therefore sent on its own below.
    for (const GameEvent& event :
         {GameEvent(GameEvent::GE_LOGIN), GameEvent(GameEvent::GE_LEVEL_UP),
          GameEvent(GameEvent::GE_APP_ENTER_FOREGROUND)}) {
        const Lines lines = told(event);
        heard.insert(heard.end(), lines.begin(), lines.end());
    }
    const Lines rewarded = told(withInts(GameEvent::GE_CHAPTER_REWARD, {80, 3}));
    heard.insert(heard.end(), rewarded.begin(), rewarded.end());
    EXPECT_EQ(heard, Lines{});
    // The one record is the chapter reward's cash log; switching analytics off does not stop it.
    EXPECT_EQ(serverRecords().size(), 1u);
    settings()->setAnalytics(true);
}

// A suite of its own: the queue it fills belongs to its own engine context.
class TrackersQueueTest : public TrackersTest {};

TEST_F(TrackersQueueTest, WithoutAReachableServerThePlayLogWaitsOnlyUpToTheQueuesBound) {
    GameRuntime::GetInstance()->getGameCtrl()->startPuzzle(2);
    // Each level start queues one record, so three times the bound would overflow a queue without
    // a limit. The check covers the size, not which records were kept.
    for (int i = 0; i < 3 * static_cast<int>(GameNetwork::MAX_QUEUED_REQUESTS); ++i) {
        told(GameEvent::GE_LEVEL_START);
    }
    EXPECT_EQ(GameNetwork::getInstance()->queuedRequests().size(),
              GameNetwork::MAX_QUEUED_REQUESTS);
}

TEST_F(TrackersTest, ASecondManagerDoublesEveryReportUntilItEnds) {
    // One manager's report serves as the measure for the two comparisons below.
    const Lines once = told(GameEvent::GE_LOGIN);
    ASSERT_FALSE(once.empty());
    {
        // The second manager listens alongside the first for as long as this pointer lives. If
        // something else kept it alive after the block, the last check would still see doubled
        // lines.
        const std::shared_ptr<TrackManager> second = TrackManager::create();
        EXPECT_EQ(told(GameEvent::GE_LOGIN).size(), 2 * once.size());
    }
    EXPECT_EQ(told(GameEvent::GE_LOGIN), once);
}

TEST_F(TrackersTest, TheTalkingDataIdIsTheStorePlatformsConfiguredId) {
    const struct {
        const char* platform;
        const char* id;
    } cases[] = {{"GooglePlay", "wl-td-gp-0001"},
                 {"ios", "wl-td-ios-0001"},
                 {"Amazon", "wl-td-amazon-0001"},
                 {"Other", ""}};
    for (const auto& c : cases) {
        // The platform is changed while running, so both getters have to ask the host again at
        // each call. They must agree with each other, and an unknown platform gives an empty id.
        host_.platform = c.platform;
        EXPECT_EQ(TalkingDataTracker::getTalkingDataId(), c.id) << c.platform;
        EXPECT_EQ(QXHostEntryPoints::getTalkingDataAppId(), c.id) << c.platform;
    }
}

}  // namespace
