// A scripted session of the real game binary against the real server: what the analytics
// trackers left in the analytics log, service by service and in order, and the play log the
// server keeps for the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "GameClient.h"
#include "LocalServer.h"
#include "libOrvSDK/core/OrvCrypto.h"

namespace {

using gameclient::GameClient;
using gameclient::readText;

// The fixed local time the session runs at.
const char* const kNow = "2026-01-02T10:00";

// Start, a hint and an extra word ("mar") in level 1, its words, Enter on the level-clear
// screen, then to the background and back.
const char* const kSession =
    "wait 0.5\n"
    "key TAB\n"
    "text mar\n"
    "key ENTER\n"
    "text arm\n"
    "key ENTER\n"
    "text ram\n"
    "key ENTER\n"
    "wait 2.5\n"
    "key ENTER\n"
    "wait 1\n"
    "server-idle 10\n"
    "background\n"
    "foreground\n"
    "server-idle 10\n"
    "wait 0.5\n";

// The analytics log the session must leave: service, event and parameters; "{player}" stands
// for the install id and "{player35}" for its first 35 characters.
const char* const kExpectedLines[] = {
    // A new player is set up: level 1 reached, the first-launch cash.
    R"({"service":"talkingdata","event":"setAccount","params":{"accountId":"{player}"})",
    R"({"service":"talkingdata","event":"setLevel","params":{"level":1})",
    R"({"service":"facebook","event":"fb_mobile_level_achieved","params":{"fb_level":1})",
    R"({"service":"firebase","event":"level_up","params":{"level":1})",
    R"({"service":"talkingdata","event":"onReward","params":{"virtualCurrencyAmount":200,"reason":"init"})",
    R"({"service":"firebase","event":"earn_virtual_currency","params":{"virtual_currency_name":"cash","value":200,"type":"init","param":""})",
    // Log-in, then the launch.
    R"({"service":"talkingdata","event":"setAccount","params":{"accountId":"{player}"})",
    R"({"service":"talkingdata","event":"setAccountType","params":{"accountType":0})",
    R"({"service":"talkingdata","event":"setLevel","params":{"level":1})",
    R"({"service":"firebase","event":"setUserId","params":{"userId":"{player35}"})",
    R"({"service":"firebase","event":"app_open","params":{})",
    R"({"service":"facebook","event":"fetchDeferredDeepLink","params":{})",
    R"({"service":"appsflyer","event":"trackAppLaunch","params":{})",
    R"({"service":"appsflyer","event":"setCustomerUserId","params":{"customerUserId":"{player}"})",
    // Level 1 with a hint at the full price; the extra word reports nothing.
    R"({"service":"firebase","event":"level_start","params":{"level_name":"level_1"})",
    R"({"service":"talkingdata","event":"onPurchase","params":{"item":"hint","itemNumber":1,"priceInVirtualCurrency":50})",
    R"({"service":"firebase","event":"spend_virtual_currency","params":{"item_name":"hint_regular","virtual_currency_name":"cash","value":50,"type":"hint_regular","param":"1"})",
    // Solved: level 2 reached, the level-clear screen, the finish, level 2 started.
    R"({"service":"talkingdata","event":"setAccount","params":{"accountId":"{player}"})",
    R"({"service":"talkingdata","event":"setLevel","params":{"level":2})",
    R"({"service":"facebook","event":"fb_mobile_level_achieved","params":{"fb_level":2})",
    R"({"service":"firebase","event":"level_up","params":{"level":2})",
    R"({"service":"appsflyer","event":"af_level_achieved","params":{"af_level":2})",
    R"({"service":"firebase","event":"setCurrentScreen","params":{"screenName":"level_clear_layer","screenClass":"level_clear_layer"})",
    R"({"service":"firebase","event":"level_end","params":{"level_name":"level_1","success":1})",
    R"({"service":"firebase","event":"level_start","params":{"level_name":"level_2"})",
    // The background reports nothing; the return logs in again and counts as a launch.
    R"({"service":"talkingdata","event":"setAccount","params":{"accountId":"{player}"})",
    R"({"service":"talkingdata","event":"setAccountType","params":{"accountType":0})",
    R"({"service":"talkingdata","event":"setLevel","params":{"level":2})",
    R"({"service":"firebase","event":"setUserId","params":{"userId":"{player35}"})",
    R"({"service":"firebase","event":"app_open","params":{})",
    R"({"service":"facebook","event":"fetchDeferredDeepLink","params":{})",
    R"({"service":"appsflyer","event":"trackAppLaunch","params":{})",
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The session's fixed local start time, in UTC ISO 8601 as the analytics log writes it.
std::string startTimeUtc() {
    std::tm local{};
    std::istringstream(kNow) >> std::get_time(&local, "%Y-%m-%dT%H:%M");
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::vector<std::string> expectedLines(const std::string& player) {
    std::vector<std::string> lines;
    for (const char* line : kExpectedLines) {
        std::string text = line;
        replaceAll(text, "{player35}", player.substr(0, 35));
        replaceAll(text, "{player}", player);
        lines.push_back(text + ",\"time\":\"" + startTimeUtc() + "\"}");
    }
    return lines;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

Json::Value record(int level, const std::string& md5) {
    Json::Value value(Json::objectValue);
    value["level"] = level;
    value["levelMd5"] = md5;
    return value;
}

Json::Value arrayOf(const Json::Value& only) {
    Json::Value array(Json::arrayValue);
    array.append(only);
    return array;
}

}  // namespace

TEST(AnalyticsAgainstServer, ASessionLeavesEveryServicesEventsInOrderAndThePlayLogOnTheServer) {
    LocalServer server("e2e-analytics");
    ASSERT_TRUE(server.ready()) << server.log();
    GameClient game("analytics");
    ASSERT_EQ(game.play(server.url(), kSession, kNow), 0) << game.log();
    ASSERT_EQ(game.player().size(), 36u);

    const std::vector<std::string> lines = linesOf(readText(game.data() / "analytics.log"));
    const std::vector<std::string> expected = expectedLines(game.player());
    for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
        EXPECT_EQ(i < lines.size() ? lines[i] : "<missing>",
                  i < expected.size() ? expected[i] : "<none expected>")
            << "line " << i + 1;
    }

    // Level 1 ("arm,ram") started and finished, then level 2; the hint's cost and word.
    const Json::Value logs = server.dump(game.player())["logs"];
    const std::string levelOne = OrvCrypto::CalcMD5("arm,ram");
    Json::Value finished = record(1, levelOne);
    finished["endTime"] = "2026-01-02 10:00:00";
    ASSERT_EQ(logs["A_Level"].size(), 3u) << logs.toStyledString();
    EXPECT_EQ(logs["A_Level"][0], record(1, levelOne));
    EXPECT_EQ(logs["A_Level"][1], finished);
    EXPECT_EQ(logs["A_Level"][2]["level"], 2);
    Json::Value hint = record(1, levelOne);
    hint["hintWord"] = "arm";
    EXPECT_EQ(logs["A_Hint"], arrayOf(hint));
    Json::Value cash(Json::objectValue);
    cash["costCash"] = 50;
    cash["afterCash"] = 150;
    cash["level"] = 1;
    cash["playingLevel"] = 1;
    cash["type"] = "hint";
    cash["param"] = "regular";
    EXPECT_EQ(logs["A_CashLog"], arrayOf(cash));
}

TEST(AnalyticsAgainstServer, NoAnalyticsWritesNoLineWhileTheServerKeepsItsPlayLog) {
    LocalServer server("e2e-no-analytics");
    ASSERT_TRUE(server.ready()) << server.log();
    GameClient game("no-analytics");
    ASSERT_EQ(game.play(server.url(), kSession, kNow, {"--no-analytics"}), 0) << game.log();
    EXPECT_EQ(readText(game.data() / "analytics.log"), "<none>");
    EXPECT_EQ(server.dump(game.player())["logs"]["A_Level"].size(), 3u) << server.log();
}
