/*
 * Runs the built server binary as a separate process and checks it from outside, through exit
 * statuses, HTTP answers, dumped records and log text. saveBody() seals a record with the game's
 * network key, and post() sends a body and opens the sealed answer with the same key. Tests that
 * need a listening server start their own under a distinct folder name, so no saved state passes
 * from one to another.
 */
#include <gtest/gtest.h>

#include "ClientEnvelope.h"
#include "LocalServer.h"
#include "network/ServerMessage.h"

namespace {

std::string networkKey() {
    return client_envelope::gameNetworkKey();
}

std::string saveBody(const std::string& player, int level) {
    Json::Value value;
    value["level"] = level;
    return client_envelope::sealed(networkKey(), player, client_envelope::save("UserData", value));
}

// A missing reply and one that cannot be opened both become a string value, which can never equal
// the empty object a successful save answers with.
Json::Value post(const LocalServer& server, const std::string& route, const std::string& body) {
    httplib::Client client("127.0.0.1", server.port());
    auto result = client.Post(("/" + route).c_str(), body, "text/plain; charset=utf-8");
    Json::Value answer;
    if (!result || !ServerMessage::open(networkKey(), result->body, answer)) {
        return Json::Value("no readable answer");
    }
    return answer;
}

// Port 70000 is above the highest TCP port, 65535, and "--host" comes without its value; such
// usage errors exit with status 2, while asking for help exits with 0.
TEST(ServerBinary, HelpAndBadOptions) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* output;
    } cases[] = {
        {{"--help"}, 0, "--dump PLAYER_ID"}, {{"--port", "70000"}, 2, ""},
        {{"--db", "mysql://x"}, 2, ""},      {{"--log-level", "loud"}, 2, ""},
        {{"--frobnicate"}, 2, ""},           {{"--host"}, 2, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {LocalServer::binary()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ChildProcess run(args, "/dev/null");
        const std::string out = run.readAll();
        EXPECT_EQ(run.wait(std::chrono::seconds(10)), c.status) << c.args[0];
        EXPECT_NE(out.find(c.output), std::string::npos) << c.args[0];
    }
}

TEST(ServerBinary, ListensOnAFreePortSavesOverHttpAndDumpsThePlayer) {
    LocalServer server("binary-save");
    ASSERT_TRUE(server.ready()) << server.log();
    EXPECT_EQ(post(server, "save", saveBody("player-one-7f3a", 1)), Json::Value(Json::objectValue));
    EXPECT_EQ(post(server, "save", saveBody("player-one-7f3a", 2)), Json::Value(Json::objectValue));
    const Json::Value dump = server.dump("player-one-7f3a");
    // The second save replaces the first, so the dump shows level 2.
    EXPECT_EQ(dump["UserData"]["level"], 2);
    EXPECT_TRUE(dump["logs"].isObject());
    EXPECT_TRUE(dump["transfer"].isNull());
    EXPECT_EQ(server.dump("nobody")["UserData"], Json::Value());
    EXPECT_EQ(server.log().find("player-one-7f3a"), std::string::npos) << "player ids are masked";
}

TEST(ServerBinary, BadBodiesGetTheProtocolErrorAndTheServerKeepsServing) {
    LocalServer server("binary-bad");
    ASSERT_TRUE(server.ready()) << server.log();
    EXPECT_EQ(post(server, "save", "zz")["errCode"], -1);
    // 3 << 20 is 3145728 bytes. The size has its own code, -3, distinct from -1 for a short
    // unreadable body and -4 for an unknown route.
    EXPECT_EQ(post(server, "save", std::string(3 << 20, 'a'))["errCode"], -3);
    EXPECT_EQ(post(server, "no/such/route", saveBody("p-2", 1))["errCode"], -4);
    // A valid save after the three refusals shows that the same process still serves and stores.
    EXPECT_EQ(post(server, "save", saveBody("p-2", 3)), Json::Value(Json::objectValue));
    EXPECT_EQ(server.dump("p-2")["UserData"]["level"], 3);
}

TEST(ServerBinary, SigtermStopsTheServerCleanly) {
    LocalServer server("binary-stop");
    ASSERT_TRUE(server.ready()) << server.log();
    server.process().signal(SIGTERM);
    EXPECT_EQ(server.process().wait(std::chrono::seconds(10)), 0);
}

TEST(ServerBinary, FaultOrdersNeedTheTestHooksFlag) {
    LocalServer hooked("binary-hooks");
    ASSERT_TRUE(hooked.ready());
    // With a count of 1 the ordered fault answers the next save with errCode 7; an unknown fault
    // name is refused.
    EXPECT_TRUE(hooked.order(R"({"fault":"errCode","errCode":7,"count":1})"));
    EXPECT_EQ(post(hooked, "save", saveBody("p-3", 1))["errCode"], 7);
    EXPECT_FALSE(hooked.order(R"({"fault":"sparks"})"));

    // LocalServer passes --test-hooks every time, so this server is started directly. The test
    // therefore reads the listening line, takes the port after the last colon and deletes the
    // database file itself.
    ChildProcess plain({LocalServer::binary(), "--port", "0", "--db",
                        "sqlite:" + (std::filesystem::temp_directory_path() /
                                     ("wordloom-plain-" + std::to_string(::getpid()) + ".db"))
                                        .string()},
                       "/dev/null");
    const std::string first = plain.readLine();
    ASSERT_EQ(first.rfind("listening on 127.0.0.1:", 0), 0u) << first;
    httplib::Client client("127.0.0.1", std::stoi(first.substr(first.rfind(':') + 1)));
    auto result = client.Post("/admin/fault", R"({"fault":"empty"})", "application/json");
    ASSERT_TRUE(result);
    EXPECT_NE(result->status, 200);
    std::filesystem::remove(std::filesystem::temp_directory_path() /
                            ("wordloom-plain-" + std::to_string(::getpid()) + ".db"));
}

}  // namespace
