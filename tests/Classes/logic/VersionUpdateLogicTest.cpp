/*
 * Tests which update prompt a player sees and what follows from the answer, including moving the
 * player's records to a new app. The first tests call the static decision functions with hand-made
 * records. The others run on a full game screen: the logic queues a request, serve answers it from
 * a table of routes and runs some frames, and then the top dialog, the store pages noted by the
 * host and the player's records are examined. Key presses stand for the player's choice. A request
 * has no effect on the screen until serve is called.
 */
#include "logic/VersionUpdateLogic.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/GameEvent.h"
#include "base/ParamGameEvent.h"
#include "base/QXClock.h"
#include "engine/input/KeyCode.h"
#include "game/RunningPuzzle.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "logic/LogicManager.h"
#include "network/GameNetwork.h"
#include "support/BridgeTestSupport.h"
#include "support/FakeServerTransport.h"
#include "support/ScreenFixture.h"
#include "table/GameConfig.h"
#include "view/common/QXConfirmLayer.h"

namespace {

using Info = VersionUpdateLogic::VersionInfo;

// The reader's verdict is not looked at, so the texts passed in have to be well-formed JSON.
Json::Value parse(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(VersionUpdatePrompt, TheVersionCodeAgainstTheForcedAndSuggestedVersions) {
    // The forced version is looked at before the suggested one: code 10 against 11 and 20 is
    // forced, although both are newer. An equal version counts as up to date, so 10 against 10 and
    // 11 is merely suggested, and 0 asks for nothing.
    const struct {
        int code;
        int force;
        int suggest;
        std::string file;
    } cases[] = {
        {10, 12, 0, VersionUpdateLogic::FORCE_UPDATE_FILE},
        {10, 11, 20, VersionUpdateLogic::FORCE_UPDATE_FILE},
        {10, 9, 11, VersionUpdateLogic::SUGGEST_UPDATE_FILE},
        {10, 10, 11, VersionUpdateLogic::SUGGEST_UPDATE_FILE},
        {10, 10, 10, ""},
        {10, 0, 0, ""},
        {0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        Info info;
        info.forceUpdateVersion = c.force;
        info.suggestUpdateVersion = c.suggest;
        EXPECT_EQ(VersionUpdateLogic::updatePromptFile(c.code, info), c.file)
            << "code " << c.code << ", force " << c.force << ", suggest " << c.suggest;
    }
}

TEST(VersionUpdatePrompt, AForcedMoveIsForEveryoneAVoluntaryOneFromTheMinimumLevel) {
    // With the minimum of 30 passed below, level 29 gets no voluntary prompt and level 30 does. A
    // forced move ignores the minimum, so level 1 is asked too.
    const struct {
        bool forced;
        int level;
        std::string file;
    } cases[] = {
        {true, 1, VersionUpdateLogic::APP_FORCE_UPDATE_FILE},
        {true, 40, VersionUpdateLogic::APP_FORCE_UPDATE_FILE},
        {false, 29, ""},
        {false, 30, VersionUpdateLogic::APP_SUGGEST_UPDATE_FILE},
        {false, 31, VersionUpdateLogic::APP_SUGGEST_UPDATE_FILE},
    };
    for (const auto& c : cases) {
        Info info;
        info.isAppUpdate = true;
        info.isAppForceUpdate = c.forced;
        EXPECT_EQ(VersionUpdateLogic::appMovePromptFile(info, c.level, 30), c.file)
            << (c.forced ? "forced" : "voluntary") << " at level " << c.level;
    }
}

TEST(VersionUpdatePrompt, OnlyASetWithAPlayerAtLevelOneOrAboveIsRestored) {
    // UserData has to be an object whose level is a whole number of at least 1; the text "12" and
    // the fraction 2.5 are refused, not converted. Other sections are optional, as the first case
    // shows.
    const struct {
        const char* records;
        bool accepted;
    } cases[] = {
        {R"({"UserData":{"level":1}})", true},
        {R"({"UserData":{"level":12,"cash":5},"ExtraData":{}})", true},
        {"{}", false},
        {"null", false},
        {"[1]", false},
        {R"({"ExtraData":{},"SettingData":{}})", false},
        {R"({"UserData":[12]})", false},
        {R"({"UserData":{"cash":5}})", false},
        {R"({"UserData":{"level":0}})", false},
        {R"({"UserData":{"level":"12"}})", false},
        {R"({"UserData":{"level":2.5}})", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionUpdateLogic::isTransferredPlayer(parse(c.records)), c.accepted)
            << c.records;
    }
}

// A host that notes the store pages it is asked to open.
class StorePageHost : public OrvHost {
public:
    std::vector<std::string> opened;
    // In these tests the argument is the updateUrl of the record, despite the parameter's name.
    // Returning true reports the page as opened.
    bool openAppInStoreByPackageName(const std::string& package) override {
        opened.push_back(package);
        return true;
    }
};

class VersionUpdateLogicTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Nine in the morning leaves 15 hours until midnight, which the once-per-day test counts
        // on. Without a fixed time, a run around midnight could see the day change halfway.
        QXClock::setFixed(static_cast<int>(QXClock::localTime(2026, 3, 10, 9, 0)));
    }
    void TearDown() override {
        // The fixed time is static state and would otherwise carry over into the tests that run
        // next.
        QXClock::clearFixed();
        ScreenTest::TearDown();
    }

    static std::shared_ptr<VersionUpdateLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getVersionUpdateLogic();
    }
    // The tests build their versions relative to this number, so they hold whatever version the
    // package reports.
    static int versionCode() {
        return std::atoi(OrvSDKUtil::getInstance()->GetPackageInfo().versionCode.c_str());
    }

    // Runs the request queue, the server answering each route from `answers` (a route not
    // listed gets an error; record backups are taken and counted in `saves`); the other
    // routes asked, in order.
    std::vector<std::string> serve(const std::map<std::string, Json::Value>& answers) {
        std::vector<std::string> routes;
        for (const std::string& route : server.serve(
                 *GameNetwork::getInstance(), [&](const std::string&asked, const Json::Value&) {
                     // Because an unlisted route is answered with an error, serve({}) has two
                     // uses: to play a failing server, and to prove that nothing was asked when
                     // the returned list is empty.
                     const auto found = answers.find(asked);
                     return testsupport::FakeServerTransport::sealed(
                         asked == "save"          ? Json::Value(Json::objectValue)
                         : found != answers.end() ? found->second
                                                  : parse(R"({"errCode":-5,"errMsg":"Failed"})"));
                 })) {
            // Backups accompany changes to the player and would upset the exact comparisons of
            // routes, so they are counted apart.
            if (route == "save") {
                ++saves;
            } else {
                routes.push_back(route);
            }
        }
        // Dialogs open and close over several frames, so callers can look at the top dialog right
        // after this returns.
        frames(6);
        return routes;
    }

    // The message of the confirmation on top; empty when the top is none.
    static std::string topText() {
        // The cast also gives null for a null pointer, so an empty stack and a dialog of another
        // class both end in the empty text.
        auto* confirm = dynamic_cast<QXConfirmLayer*>(CCBDialogManager::GetTopDialog());
        return confirm != nullptr && confirm->text() != nullptr ? confirm->text()->text() : "";
    }

    // The raised forced version would by itself open FORCE_UPDATE_FILE. A test that sees an
    // app-move prompt, or none, therefore proves that isAppUpdate is decided first.
    static Json::Value appMoveRecord(bool forced) {
        Json::Value record = upToDateRecord();
        record["updateUrl"] = "https://example.org/new-app";
        record["isAppUpdate"] = true;
        record["isAppForceUpdate"] = forced;
        // Ignored for an app move.
        record["forceUpdateVersion"] = versionCode() + 1;
        return record;
    }
    // Versions of 0 and flags of false ask for nothing, so a test starts from this record and
    // changes just the fields it is about.
    static Json::Value upToDateRecord() {
        return parse(
            R"({"updateUrl":"","forceUpdateVersion":0,"forceTip":"","suggestUpdateVersion":0,)"
            R"("suggestTip":"","isAppUpdate":false,"isAppForceUpdate":false})");
    }

    testsupport::FakeServerTransport server;
    int saves = 0;
    StorePageHost host;
    // Holds a pointer to host and is declared after it: members are destroyed in reverse order, so
    // the host outlives its installation.
    bridgetest::HostInstalled installed{&host};
};

TEST_F(VersionUpdateLogicTest, TheServersRecordOpensTheMatchingPromptWithItsText) {
    const int v = versionCode();
    const std::string appMove = logic()->getAppUpdateContent();
    const int minLevel = GameConfig::getInstacne()->getInt("appUpdateMinLevel");
    struct Case {
        const char* what;
        Json::Value record;
        int level;
        std::string file;
        std::string text;
    };
    Json::Value forced = upToDateRecord();
    forced["forceUpdateVersion"] = v + 1;
    forced["forceTip"] = "Please update now.";
    // Both tips are filled with different texts, so showing the wrong one would be noticed.
    forced["suggestTip"] = "not this one";
    Json::Value suggested = upToDateRecord();
    // Equal to the running version, hence not forced; only the suggested version one above it
    // leads to a prompt.
    suggested["forceUpdateVersion"] = v;
    suggested["suggestUpdateVersion"] = v + 1;
    suggested["suggestTip"] = "A new version is out.";
    const Case cases[] = {
        {"forced update", forced, 1, VersionUpdateLogic::FORCE_UPDATE_FILE, "Please update now."},
        {"suggested update", suggested, 1, VersionUpdateLogic::SUGGEST_UPDATE_FILE,
         "A new version is out."},
        {"up to date", upToDateRecord(), 1, "", ""},
        {"forced app move", appMoveRecord(true), 1, VersionUpdateLogic::APP_FORCE_UPDATE_FILE,
         appMove},
        {"voluntary app move", appMoveRecord(false), minLevel,
         VersionUpdateLogic::APP_SUGGEST_UPDATE_FILE, appMove},
        {"voluntary app move below its level", appMoveRecord(false), minLevel - 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the time of the last fetch. The clock stands still, so without this the second
        // case would fall on the same day and send no request.
        store()->getExtraData()->reset();
        playLevel(1, c.level, 0);
        // Emptied before the check, so that a prompt left by the previous case cannot pass for the
        // result of this one. The cases that expect no dialog depend on it.
        CCBDialogManager::PopAndRemoveAllDialog();
        logic()->check();
        EXPECT_EQ(serve({{"version/fetch", c.record}}), std::vector<std::string>{"version/fetch"});
        EXPECT_EQ(topFile(), c.file);
        EXPECT_EQ(topText(), c.text);
    }
    // The text of the move has to name the configured reward, as the number followed by " coins".
    EXPECT_NE(appMove.find(std::to_string(GameConfig::getInstacne()->getInt("appUpdateReward")) +
                           " coins"),
              std::string::npos)
        << appMove;
}

TEST_F(VersionUpdateLogicTest, TheRecordIsFetchedOncePerLocalDay) {
    // The limit goes by the calendar day and not by 24 hours: a check 14 hours after this one
    // sends nothing, while one 15 hours after it does, since the date has changed.
    const int morning = QXClock::now();
    logic()->check();
    EXPECT_EQ(serve({{"version/fetch", upToDateRecord()}}).size(), 1u);
    EXPECT_EQ(store()->getExtraData()->getLastVersionUpdateTime(), morning);
    QXClock::advance(14 * 3600);  // 23:00 the same day
    logic()->check();
    EXPECT_TRUE(serve({}).empty());
    QXClock::advance(3600);  // midnight
    logic()->check();
    EXPECT_EQ(serve({}).size(), 1u) << "a failed fetch still uses up the day";
    logic()->check();
    EXPECT_TRUE(serve({}).empty());
    // The failed fetch stored its time as well, 9:00 plus 15 hours, which is why the check just
    // before sent no second request.
    EXPECT_EQ(store()->getExtraData()->getLastVersionUpdateTime(), morning + 15 * 3600);
}

TEST_F(VersionUpdateLogicTest, EnterOnAnUpdatePromptOpensTheUpdateAddressEscapeDoesNot) {
    Json::Value suggested = upToDateRecord();
    suggested["updateUrl"] = "https://example.org/update";
    suggested["suggestUpdateVersion"] = versionCode() + 1;
    // Handing the record over directly skips the request and its daily limit, so the same prompt
    // can be opened twice in this test.
    logic()->processVersionInfo(suggested);
    frames(6);
    // Asserted, since the key presses below would mean nothing without the prompt.
    ASSERT_EQ(topFile(), VersionUpdateLogic::SUGGEST_UPDATE_FILE);
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_TRUE(host.opened.empty());
    // Escape closes the prompt without opening a page, so the second round starts from an empty
    // stack.
    EXPECT_EQ(topFile(), "");

    logic()->processVersionInfo(suggested);
    frames(6);
    key(eg::KEY_ENTER);
    frames(6);
    EXPECT_EQ(host.opened, std::vector<std::string>{"https://example.org/update"});
    EXPECT_EQ(topFile(), "");
}

TEST_F(VersionUpdateLogicTest, AcceptingTheMoveUploadsEveryRecordThenOpensTheNewApp) {
    // Level 7 and 123 cash make the uploaded player distinguishable from a new one.
    playLevel(1, 7, 123);
    logic()->processVersionInfo(appMoveRecord(true));
    frames(6);
    ASSERT_EQ(topFile(), VersionUpdateLogic::APP_FORCE_UPDATE_FILE);
    key(eg::KEY_ENTER);
    // Taken after the key press and before the request is served, so that changes made while the
    // frames run do not enter the comparison.
    const Json::Value records = store()->toJSON();
    EXPECT_EQ(serve({{"transition/upload", Json::Value(Json::objectValue)}}),
              std::vector<std::string>{"transition/upload"});
    // The upload is expected to be the last post, with the whole store under msg and data of its
    // envelope.
    const Json::Value sent = server.envelope(server.posts.size() - 1)["msg"]["data"];
    EXPECT_EQ(sent, records);
    EXPECT_EQ(sent["UserData"]["level"], 7);
    EXPECT_EQ(host.opened, std::vector<std::string>{"https://example.org/new-app"});
    EXPECT_EQ(topFile(), "");
}

TEST_F(VersionUpdateLogicTest, AFailedUploadShowsTheSyncFailureAndOpensNothing) {
    logic()->processVersionInfo(appMoveRecord(true));
    frames(6);
    key(eg::KEY_ENTER);
    // With no answer listed, the upload gets the error record. The new app must stay closed then,
    // because the player's records have not arrived on the server.
    EXPECT_EQ(serve({}), std::vector<std::string>{"transition/upload"});
    EXPECT_EQ(topFile(), VersionUpdateLogic::APP_SYNC_FAIL_FILE);
    EXPECT_TRUE(host.opened.empty());
    key(eg::KEY_ENTER);
    frames(6);
    EXPECT_EQ(topFile(), "");
    EXPECT_TRUE(serve({}).empty()) << "OK on the failure does nothing more";
}

TEST_F(VersionUpdateLogicTest, AFreshInstallRestoresAHandedOverPlayerAndStartsTheirLevel) {
    // Starting from the real store keeps all sections present; just the level and cash are
    // changed, to values that can be recognised after the restore.
    Json::Value records = store()->toJSON();
    records["UserData"]["level"] = 5;
    records["UserData"]["cash"] = 321;
    // Answers whatever start-up has already queued, so that the routes and backups counted below
    // come from the event alone.
    serve({});
    saves = 0;
    GameEvent::dispatch(ParamGameEvent(GameEvent::GE_USER_INIT));
    EXPECT_EQ(serve({{"transition/download", records}}),
              std::vector<std::string>{"transition/download"});
    EXPECT_GE(saves, 1) << "the restored player is backed up at once";
    EXPECT_EQ(user()->getLevel(), 5);
    EXPECT_EQ(user()->getCash(), 321);
    // A second object loaded from storage shows that the level was written down and not merely
    // changed in memory.
    std::shared_ptr<UserData> reread = UserData::create();
    reread->load();
    EXPECT_EQ(reread->getLevel(), 5);
    // Asserted because the next line uses the pointer. The puzzle on the restored level shows that
    // play moved there without any key press.
    ASSERT_NE(gameCtrl()->getRunningPuzzle(), nullptr);
    EXPECT_EQ(gameCtrl()->getRunningPuzzle()->getLevel(), 5);
}

TEST_F(VersionUpdateLogicTest, AFreshInstallWithoutAWholePlayerOnTheServerStaysNew) {
    // Several answers carry usable parts, such as cash 900 or a music setting, but no valid level.
    // They must be refused as a whole and not merged in.
    const char* answers[] = {
        "{}",
        R"({"ExtraData":{},"SettingData":{"music":false}})",
        R"({"UserData":{"cash":900}})",
        R"({"UserData":{"level":0,"cash":900}})",
        R"({"errCode":-5,"errMsg":"Storage failed"})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // Makes the player new again, so each answer meets the same starting state.
        user()->reset();
        const Json::Value before = store()->toJSON();
        GameEvent::dispatch(ParamGameEvent(GameEvent::GE_USER_INIT));
        EXPECT_EQ(serve({{"transition/download", parse(answer)}}),
                  std::vector<std::string>{"transition/download"});
        // Comparing the complete store catches a single value slipping in from a refused answer.
        // The failure is also silent: no dialog tells the player about it.
        EXPECT_EQ(store()->toJSON(), before);
        EXPECT_EQ(topFile(), "");
    }
}

TEST_F(VersionUpdateLogicTest, CollectingTheMoveRewardPaysTheConfiguredCash) {
    playLevel(1, 3, 10);
    const int reward = logic()->getAppUpdateRewardCash();
    EXPECT_EQ(reward, GameConfig::getInstacne()->getInt("appUpdateReward"));
    // With a reward of 0 the last check would pass without anything being paid.
    ASSERT_GT(reward, 0);
    logic()->collectAppUpdateRewardCash();
    EXPECT_EQ(user()->getCash(), 10 + reward);
}

}  // namespace
