// The version record of the real server seen by the real game binary: each kind of record
// opens its prompt, and the app move carries a player's records from one install to a fresh
// one on the same device through the server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "ClientEnvelope.h"
#include "GameClient.h"
#include "LocalServer.h"

namespace fs = std::filesystem;

namespace {

using gameclient::GameClient;
using gameclient::readText;

// The version code the game reports, from the settings file it reads.
int gameVersionCode() {
    // Taking the code from the game's own settings keeps the records below relative to it: v + 1
    // stays newer than the game when the version is raised. A parse failure is recorded but does
    // not stop the caller.
    Json::Value settings;
    EXPECT_TRUE(CompactJson::parse(readText(WORDLOOM_RESOURCE_DIR "/settings.json"), settings));
    return settings["versionCode"].asInt();
}

// A version record file for the server's --version-record: `record` as given (a member left
// out reads as empty, 0 or false).
class VersionRecordFile {
public:
    // The process id keeps parallel test processes apart; within one process, records alive
    // together need different names.
    VersionRecordFile(const std::string& name, const Json::Value& record)
        : path_(fs::temp_directory_path() /
                ("wordloom-version-" + name + "-" + std::to_string(::getpid()) + ".json")) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a server is started with option().
        std::ofstream(path_) << CompactJson::write(record);
    }
    // Declare the record before the server that reads it: locals are destroyed in reverse order,
    // so the file then stays until the server object is gone.
    ~VersionRecordFile() { fs::remove(path_); }
    // A copy would delete the same file while the other object still names it.
    VersionRecordFile(const VersionRecordFile&) = delete;
    VersionRecordFile& operator=(const VersionRecordFile&) = delete;

    // Shaped to be passed as LocalServer's `extra` arguments.
    std::vector<std::string> option() const { return {"--version-record", path_.string()}; }

private:
    fs::path path_;
};

// Malformed text fails the test with the text shown, so a slip in a hand-joined record is not
// mistaken for a server fault.
Json::Value members(const std::string& json) {
    Json::Value value;
    EXPECT_TRUE(CompactJson::parse(json, value)) << json;
    return value;
}

// The dialog stack's pushes and pops in the game's log, in order.
std::vector<std::string> stackLines(const std::string& log) {
    std::vector<std::string> lines;
    // "Stack p" is the common start of "Stack push:" and "Stack pop:", so one search finds both
    // and keeps their order.
    for (std::size_t at = log.find("Stack p"); at != std::string::npos;
         at = log.find("Stack p", at + 1)) {
        // On a last line without a newline, find() returns npos and the length becomes larger than
        // what remains, so substr() takes the rest of the log.
        lines.push_back(log.substr(at, log.find('\n', at) - at));
    }
    return lines;
}

// Compares whole lines, so a push does not pass for a pop of the same layer.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Start, wait for the server's answers, then `keys`.
std::string promptSession(const std::string& keys) {
    // `keys` is pasted between script lines, so it must be empty or end with a newline, as "key
    // ENTER\n" does. The second idle wait lets requests caused by the keys finish before the
    // session ends.
    return "wait 0.5\nserver-idle 10\nwait 1\n" + keys + "server-idle 10\nwait 0.5\n";
}

// What the headless host logs instead of opening an address.
const char* const kOpening = "not opening a ";

// With a game version of 10, a forced version of 11 opens the forced prompt; a forced version of
// 10 with a suggested 11 opens the suggestion; a forced version of 10 alone opens nothing, because
// an equal version is not an update. An app move wins over a forced version of 11, and a voluntary
// move shows nothing to a new player.
TEST(VersionAgainstServer, EachVersionRecordOpensItsPromptAndEnterOrEscapeAnswersIt) {
    const int v = gameVersionCode();
    const struct {
        const char* what;
        Json::Value record;
        std::string key;
        std::string prompt;  // empty: none
        bool opensAddress;
    } cases[] = {
        {"forced update",
         members(R"({"updateUrl":"https://example.org/w","forceUpdateVersion":)" +
                 std::to_string(v + 1) + "}"),
         "key ENTER\n", "ccbs/version_force_update_layer.ccbi", true},
        {"suggested update, declined",
         members(R"({"forceUpdateVersion":)" + std::to_string(v) + R"(,"suggestUpdateVersion":)" +
                 std::to_string(v + 1) + "}"),
         "key ESCAPE\n", "ccbs/version_suggest_update_layer.ccbi", false},
        {"app move (the update versions do not count)",
         members(R"({"isAppUpdate":true,"isAppForceUpdate":true,"forceUpdateVersion":)" +
                 std::to_string(v + 1) + "}"),
         "", "ccbs/app_force_update_layer.ccbi", false},
        {"voluntary app move below its level", members(R"({"isAppUpdate":true})"), "", "", false},
        {"up to date", members(R"({"forceUpdateVersion":)" + std::to_string(v) + "}"), "", "",
         false},
    };
    // Every name is checked in each case, so a wrong prompt or a second one beside the right one
    // fails too.
    const std::vector<std::string> prompts = {
        "ccbs/version_force_update_layer.ccbi", "ccbs/version_suggest_update_layer.ccbi",
        "ccbs/app_force_update_layer.ccbi", "ccbs/app_suggest_update_layer.ccbi"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VersionRecordFile record("prompt", c.record);
        LocalServer server("e2e-version", record.option());
        ASSERT_TRUE(server.ready()) << server.log();
        GameClient game("version");
        ASSERT_EQ(game.play(server.url(), promptSession(c.key)), 0) << game.log();
        const std::vector<std::string> stack = stackLines(game.log());
        for (const std::string& prompt : prompts) {
            EXPECT_EQ(has(stack, "Stack push:" + prompt), prompt == c.prompt) << prompt << "\n"
                                                                              << game.log();
        }
        // A case with a key must also close its prompt. The app move case presses nothing, so just
        // its push is checked.
        if (!c.key.empty()) {
            EXPECT_TRUE(has(stack, "Stack pop:" + c.prompt)) << game.log();
        }
        EXPECT_EQ(game.log().find(kOpening) != std::string::npos, c.opensAddress) << game.log();
    }
}

TEST(VersionAgainstServer, TheAppMoveCarriesThePlayerToAFreshInstallOnTheSameDevice) {
    // The database lies outside the server folders because each LocalServer deletes its own
    // folder, and the second server must find what the first one stored. A leftover file is
    // removed first so that the player starts new.
    const fs::path db =
        fs::temp_directory_path() / ("wordloom-move-" + std::to_string(::getpid()) + ".db");
    fs::remove(db);
    GameClient before("move-old");
    {
        // The inner scope ends this server before the next one opens the same database file.
        LocalServer server("e2e-move-play", {}, "sqlite:" + db.string());
        ASSERT_TRUE(server.ready()) << server.log();
        ASSERT_EQ(before.play(server.url(), gameclient::levelOneScript() + "server-idle 10\n"), 0)
            << before.log();
    }
    const Json::Value played = before.store();
    // Finishing level one leaves the player on level 2. This snapshot is what the hand-over, the
    // restored install and the server's own save are compared with later.
    ASSERT_EQ(played["UserData"]["level"], 2) << before.log();

    // The next day the server announces the replacement app; the player accepts the move.
    VersionRecordFile record("move",
                             members(R"({"updateUrl":"https://example.org/new","isAppUpdate":true,)"
                                     R"("isAppForceUpdate":true})"));
    LocalServer server("e2e-move", record.option(), "sqlite:" + db.string());
    ASSERT_TRUE(server.ready()) << server.log();
    ASSERT_EQ(before.play(server.url(), promptSession("key ENTER\n"), "2026-01-03T10:00"), 0);
    EXPECT_TRUE(has(stackLines(before.log()), "Stack push:ccbs/app_force_update_layer.ccbi"))
        << before.log();
    EXPECT_NE(before.log().find(kOpening), std::string::npos) << "the new app's page";
    // Handed-over records are held under "transfer", apart from the player's ordinary saves at the
    // top level of the dump.
    const Json::Value handedOver = server.dump(before.player())["transfer"];
    EXPECT_EQ(handedOver["UserData"], played["UserData"]) << server.log();

    // The new app on the same device starts with the moved player.
    GameClient after("move-new");
    // The new install is tied to the old player's id, the one the hand-over is held under, before
    // its first start, since the restore happens during that session.
    after.installBeside(before.player());
    ASSERT_EQ(after.play(server.url(), promptSession(""), "2026-01-03T11:00"), 0);
    EXPECT_NE(after.log().find("restoring the records handed over"), std::string::npos)
        << after.log();
    const Json::Value restored = after.store();
    EXPECT_EQ(restored["UserData"], played["UserData"]) << after.log();
    // The move copies the progress: the player's ordinary save on the server still matches after
    // the restore.
    EXPECT_EQ(server.dump(before.player())["UserData"], played["UserData"]);
    fs::remove(db);
}

TEST(VersionAgainstServer, APartialHandOverIsRefusedAndTheFreshInstallStaysNew) {
    LocalServer server("e2e-partial");
    ASSERT_TRUE(server.ready()) << server.log();
    // The same id is used for the upload and for the fresh install, so a wrongly accepted
    // hand-over would reach that install.
    const std::string player = "0b7e4c1a-5d2f-4e8a-9c3b-6f1d2e3a4b5c";
    Json::Value msg;
    // This carries just two of the records, and the odd cash value would give it away if it turned
    // up in the new game.
    msg["data"] = members(R"({"SettingData":{"music":false},"UserData":{"cash":999}})");
    httplib::Client client("127.0.0.1", server.port());
    const auto reply = client.Post(
        "/transition/upload",
        client_envelope::sealed(client_envelope::gameNetworkKey(), player, msg), "text/plain");
    ASSERT_TRUE(reply);
    Json::Value answer;
    // A refusal is sealed like any other answer, so it has to be opened before errCode can be
    // read. The null transfer then shows that nothing of the partial set was kept.
    ASSERT_TRUE(ServerMessage::open(client_envelope::gameNetworkKey(), reply->body, answer));
    EXPECT_TRUE(answer.isMember("errCode")) << CompactJson::write(answer);
    EXPECT_TRUE(server.dump(player)["transfer"].isNull());

    GameClient fresh("partial");
    fresh.installBeside(player);
    ASSERT_EQ(fresh.play(server.url(), promptSession("")), 0) << fresh.log();
    EXPECT_EQ(fresh.log().find("restoring the records handed over"), std::string::npos);
    const Json::Value records = fresh.store();
    // Level 1 is where a new player stands after the first start, so the session went on normally
    // without the hand-over.
    EXPECT_EQ(records["UserData"]["level"], 1) << fresh.log();
    EXPECT_NE(records["UserData"]["cash"], 999);
}

}  // namespace
