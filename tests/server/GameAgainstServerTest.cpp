#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameClient.h"
#include "LocalServer.h"
#include "PostgresCluster.h"
#include "libOrvSDK/core/OrvCrypto.h"

namespace fs = std::filesystem;

namespace {

using gameclient::GameClient;
using gameclient::readText;

// After the steps before it: wait for the server, go to the background and come back (saves,
// a new resource check), wait again.
const char* const kServerSteps =
    "server-idle 10\n"
    "background\n"
    "foreground\n"
    "server-idle 10\n"
    "wait 0.5\n";

// Start, then the server steps.
const std::string kSession = std::string("wait 0.5\n") + kServerSteps;

// Level 1 played by typing its words, then the server steps.
std::string playLevelOne() {
    return gameclient::levelOneScript() + kServerSteps;
}

// The packaged shop table source with the first pack's cash changed, compiled by the table
// tool into `out`.
bool compileShopWithCash(const std::string& cash, const fs::path& out) {
    std::string source = readText(WORDLOOM_SOURCE_DIR "/Resources/tables/iap_shop.tsv");
    const std::string pack = "\tHandful of coins\tcash\t250\t";
    const std::size_t at = source.find(pack);
    if (at == std::string::npos) {
        return false;
    }
    source.replace(at, pack.size(), "\tHandful of coins\tcash\t" + cash + "\t");
    const fs::path tsv =
        fs::temp_directory_path() / ("wordloom-shop-" + std::to_string(::getpid()) + ".tsv");
    std::ofstream(tsv) << source;
    fs::create_directories(out.parent_path());
    ChildProcess tool({WORDLOOM_BIN_DIR "/wordloom_tables", "compile", "--settings",
                       WORDLOOM_RESOURCE_DIR "/settings.json", tsv.string(), out.string()},
                      "/dev/null");
    const bool compiled = tool.wait(std::chrono::seconds(30)) == 0;
    fs::remove(tsv);
    return compiled;
}

// Puts a shop table whose first pack grants `cash` into the server's resource directory and
// publishes it (SIGHUP), waiting until the server says so. The table file's path.
fs::path publishShop(LocalServer& server, const std::string& cash) {
    const fs::path shop = fs::path(server.resources()) / "tables/iap_shop.txt";
    EXPECT_TRUE(compileShopWithCash(cash, shop));
    const std::size_t published = server.log().size();
    server.process().signal(SIGHUP);
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (server.log().find("published 1 resources", published) != std::string::npos) {
            return shop;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the server did not publish: " << server.log();
    return shop;
}

// The game's records as the server holds them equal the game's own, at `level`.
void expectServerHoldsTheGamesRecords(const LocalServer& server, const GameClient& game,
                                      int level) {
    const Json::Value local = game.store();
    ASSERT_TRUE(local.isObject()) << game.log();
    EXPECT_EQ(local["UserData"]["level"], level) << game.log();
    const Json::Value dump = server.dump(game.player());
    EXPECT_EQ(dump["UserData"], local["UserData"]) << server.log();
    EXPECT_TRUE(dump["transfer"].isNull());
    EXPECT_EQ(game.log().find("parse responseMsg err"), std::string::npos) << game.log();
}

// How many saves the server took, from its log.
int savesTaken(const LocalServer& server) {
    const std::string log = server.log();
    int count = 0;
    for (std::size_t at = log.find("DEBUG save "); at != std::string::npos;
         at = log.find("DEBUG save ", at + 1)) {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        count += line.find("bytes in") != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST(GameAgainstServer, PlayingLevelOneSendsEverySaveAndTheServerEndsAtLevelTwo) {
    LocalServer server("e2e-saves");
    ASSERT_TRUE(server.ready()) << server.log();
    GameClient game("saves");
    ASSERT_EQ(game.play(server.url(), playLevelOne()), 0) << game.log();
    // The last save to arrive is the game's last record: saves arrived in the order made.
    expectServerHoldsTheGamesRecords(server, game, 2);
    EXPECT_GE(savesTaken(server), 3) << "first start, the level, the background";
}

TEST(GameAgainstServer, TwoServerProcessesShareOnePostgresqlDatabase) {
    PostgresCluster cluster;
    ASSERT_TRUE(cluster.ready());
    LocalServer first("e2e-pg-first", {}, cluster.url());
    LocalServer second("e2e-pg-second", {}, cluster.url());
    ASSERT_TRUE(first.ready()) << first.log();
    ASSERT_TRUE(second.ready()) << second.log();
    GameClient game("pg");
    ASSERT_EQ(game.play(first.url(), playLevelOne()), 0) << game.log();
    expectServerHoldsTheGamesRecords(second, game, 2);
    ASSERT_EQ(game.play(second.url(), kSession), 0) << game.log();
    expectServerHoldsTheGamesRecords(first, game, 2);
    EXPECT_GT(savesTaken(second), 0) << "the second server took saves";
}

TEST(GameAgainstServer, APublishedShopTableIsFetchedVerifiedAndSwitchedIn) {
    LocalServer server("e2e-sync");
    ASSERT_TRUE(server.ready()) << server.log();
    const fs::path shop = publishShop(server, "4321");

    GameClient game("sync");
    ASSERT_EQ(game.play(server.url(), kSession), 0) << game.log();
    EXPECT_EQ(game.synced("tables/iap_shop.txt"), readText(shop)) << game.log();
    EXPECT_EQ(game.synced("res_list.txt"),
              "{\"tables/iap_shop.txt\":\"" + OrvCrypto::CalcMD5(readText(shop)) + "\"}\n");
    EXPECT_EQ(game.synced("res_list.txt.new"), "<none>");
    EXPECT_NE(game.log().find("staged 1 downloaded resources"), std::string::npos) << game.log();

    // A newer set with one corrupted file changes nothing the game has installed.
    publishShop(server, "99");
    ASSERT_TRUE(server.order(R"({"fault":"wrongMd5"})"));
    const std::string installed = game.synced("tables/iap_shop.txt");
    ASSERT_EQ(game.play(server.url(), kSession), 0) << game.log();
    EXPECT_EQ(game.synced("tables/iap_shop.txt"), installed);
    EXPECT_EQ(game.synced("res_list.txt.new"), "<none>");
    EXPECT_NE(game.log().find("md5 does not equal"), std::string::npos) << game.log();
}

TEST(GameAgainstServer, WithNothingListeningTheGamePlaysOffline) {
    GameClient game("offline");
    // Port 9 (discard) on loopback: nothing listens there on a test machine.
    ASSERT_EQ(game.play("http://127.0.0.1:9", playLevelOne()), 0) << game.log();
    EXPECT_NE(game.log().find("parse responseMsg err"), std::string::npos) << game.log();
    EXPECT_EQ(game.store()["UserData"]["level"], 2);
}

TEST(GameAgainstServer, EveryFaultLeavesTheGamePlaying) {
    LocalServer server("e2e-faults");
    ASSERT_TRUE(server.ready()) << server.log();
    publishShop(server, "777");
    const struct {
        const char* order;
        const char* logged;  // what the game logs about the failure
    } cases[] = {
        // A record that prompts nothing: a prompt would stop the typing (prompts are tested
        // in VersionAgainstServerTest).
        {R"({"fault":"version","versionInfo":{"forceUpdateVersion":0}})", "errCode:-501"},
        {R"({"fault":"errCode","errCode":3})", "errCode:3"},
        {R"({"fault":"empty"})", "parse responseMsg err"},
        {R"({"fault":"notHex"})", "parse responseMsg err"},
        {R"({"fault":"cut"})", "parse responseMsg err"},
        {R"({"fault":"wrongMd5"})", "md5 does not equal"},
        {R"({"fault":"missingFile"})", "does not match downloadedNames"},
        {R"({"fault":"badName"})", "unsafe resource name"},
        {R"({"fault":"delay","delayMs":5000})", "wordloom exiting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        ASSERT_TRUE(server.order(c.order));
        GameClient game("fault");
        std::string script = playLevelOne();
        for (std::size_t at = script.find("server-idle 10");
             std::string(c.order).find("delay") != std::string::npos && at != std::string::npos;
             at = script.find("server-idle 10")) {
            script.replace(at, 14, "server-idle 1");
        }
        EXPECT_EQ(game.play(server.url(), script), 0) << game.log();
        EXPECT_NE(game.log().find(c.logged), std::string::npos) << game.log();
        EXPECT_NE(game.log().find("wordloom exiting after"), std::string::npos);
        EXPECT_EQ(game.store()["UserData"]["level"], 2) << "level 1 was played and kept";
        EXPECT_EQ(game.synced("res_list.txt.new"), "<none>") << "nothing was staged";
        EXPECT_EQ(game.synced("tables/iap_shop.txt"), "<none>");
    }
}

}  // namespace
