/*
 * Checks the game service without a network: requests are sealed under a test key, handed straight
 * to GameService::answer, and the replies are opened with the same key and compared. What was
 * stored is read back through GameService::dump, so a test sees both the answer and its effect.
 * The fixture opens a storage back-end, builds a service on it with fault hooks, and runs the
 * cases once for SQLite and once for PostgreSQL. PostgreSQL tests share one cluster, so tests keep
 * apart by using their own name as the player id.
 */
#include "server/GameService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "ClientEnvelope.h"
#include "PostgresCluster.h"
#include "common/CompactJson.h"
#include "common/HexCipher.h"
#include "libOrvSDK/core/OrvCrypto.h"
#include "network/ServerMessage.h"
#include "server/MessageCheck.h"
#include "server/ServerLog.h"

namespace {

const std::string kKey = "test-network-key";

// Text that does not parse fails the test without stopping it, and the text is printed.
Json::Value parse(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(CompactJson::parse(text, value)) << text;
    return value;
}

std::string sealedRequest(const std::string& player, const Json::Value& msg) {
    return client_envelope::sealed(kKey, player, msg);
}

Json::Value saveMsg(const std::string& key, const std::string& valueJson) {
    return client_envelope::save(key, parse(valueJson));
}

// Runs every case against both storage back-ends: a SQLite file and a throwaway PostgreSQL
// cluster (one per test process).
class GameServiceTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { ServerLog::setLevel(ServerLog::ERROR); }
    // The cluster is dropped here, while the process is still running normally, and the log level
    // changed for the suite is put back.
    static void TearDownTestSuite() {
        cluster().reset();
        ServerLog::setLevel(ServerLog::INFO);
    }
    // A reference to the pointer itself, so SetUp can fill it and TearDownTestSuite can empty it.
    // It is filled by the first PostgreSQL test, so a run filtered to SQLite starts no cluster.
    static std::unique_ptr<PostgresCluster>& cluster() {
        static std::unique_ptr<PostgresCluster> instance;
        return instance;
    }

    void SetUp() override {
        std::string url;
        if (GetParam() == "postgresql") {
            if (!cluster()) {
                cluster() = std::make_unique<PostgresCluster>();
            }
            // A fatal failure in SetUp skips the test body, but TearDown still runs; it copes with
            // the pointers being null.
            ASSERT_TRUE(cluster()->ready()) << "could not start a PostgreSQL cluster";
            url = cluster()->url();
        } else {
            // Only the SQLite branch sets dir_. TearDown and publish take an empty dir_ to mean
            // PostgreSQL.
            dir_ = std::filesystem::temp_directory_path() /
                   ("wordloom-service-" + std::to_string(::getpid()));
            // Leftovers go first, so a SQLite test starts with no database file. The PostgreSQL
            // database keeps the records of earlier tests.
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            url = "sqlite:" + (dir_ / "server.db").string();
        }
        std::string error;
        storage_ = Storage::open(url, error);
        ASSERT_TRUE(storage_) << error;
        service_ = std::make_unique<GameService>(*storage_, kKey, versionRecord(), &hooks_);
        // The name includes the parameter's suffix and differs from test to test, which keeps
        // records in the shared cluster apart.
        player_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void TearDown() override {
        // The service was built on *storage_, so it goes before the storage, and the storage goes
        // before the directory that holds its database file.
        service_.reset();
        storage_.reset();
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }

    // Used both to build the service and as the expected answer, so the two stay equal when a
    // field is changed here.
    static Json::Value versionRecord() {
        Json::Value record = GameService::defaultVersionRecord();
        record["suggestUpdateVersion"] = 7;
        return record;
    }

    // The raw reply, for checks on the delay or on a body that is not meant to open; answer() goes
    // through it and requires a body that opens.
    GameService::Reply send(const std::string& route, const Json::Value& msg) {
        return service_->answer(route, sealedRequest(player_, msg));
    }
    // Error answers are sealed like successful ones, so a test can read errCode from the result.
    Json::Value answer(const std::string& route, const Json::Value& msg) {
        Json::Value value;
        EXPECT_TRUE(ServerMessage::open(kKey, send(route, msg).body, value));
        return value;
    }
    Json::Value dump() { return GameService::dump(*storage_, player_); }

    // Writes the files to a scratch directory, loads them as a set and publishes it to the
    // service. A fatal failure in here ends only this helper, not the calling test.
    void publish(const std::map<std::string, std::string>& files) {
        const auto resources = dir_.empty() ? std::filesystem::temp_directory_path() /
                                                  ("wordloom-res-" + std::to_string(::getpid()))
                                            : dir_ / "res";
        std::filesystem::remove_all(resources);
        for (const auto& [name, content] : files) {
            std::filesystem::create_directories((resources / name).parent_path());
            std::ofstream(resources / name, std::ios::binary) << content;
        }
        std::string error;
        auto set = ResourceSet::load(resources.string(), error);
        ASSERT_TRUE(set) << error;
        service_->publish(set);
        // The directory is gone before a test sends its request, so file contents can only be
        // served from the loaded set.
        std::filesystem::remove_all(resources);
    }

    std::filesystem::path dir_;
    std::unique_ptr<Storage> storage_;
    // Declared before service_, which is given its address, so it is destroyed after the service.
    FaultHooks hooks_;
    std::unique_ptr<GameService> service_;
    std::string player_;
};

TEST_P(GameServiceTest, KeepsTheLastUserDataAndEveryLogInArrivalOrder) {
    // A player who has saved nothing still gets a full dump: null records and an empty log object,
    // not missing members.
    EXPECT_EQ(dump(), parse(R"({"UserData":null,"logs":{},"transfer":null})"));
    EXPECT_EQ(answer("save", saveMsg("UserData", R"({"level":1,"cash":100})")),
              Json::Value(Json::objectValue));
    for (int level = 1; level <= 3; ++level) {
        answer("save", saveMsg("A_Level", R"({"level":)" + std::to_string(level) + "}"));
    }
    answer("save", saveMsg("A_Hint", R"({"hintWord":"ant","level":3,"levelMd5":""})"));
    // UserData is replaced whole: the dump below shows level 2 and cash 90, with nothing left of
    // level 1 and cash 100. The A_ keys append instead, so three A_Level saves give a list of
    // three.
    answer("save", saveMsg("UserData", R"({"level":2,"cash":90})"));

    EXPECT_EQ(dump(), parse(R"({"UserData":{"level":2,"cash":90},
                        "logs":{"A_Level":[{"level":1},{"level":2},{"level":3}],
                                "A_Hint":[{"hintWord":"ant","level":3,"levelMd5":""}]},
                        "transfer":null})"));
}

TEST_P(GameServiceTest, BadRequestsGetTheErrorAnswerAndChangeNothing) {
    // The stored level is 4 and the refused saves that carry a level use 9, so one that slipped
    // through would show in the final dump.
    answer("save", saveMsg("UserData", R"({"level":4})"));
    const Json::Value before = dump();
    const std::string goodBody = sealedRequest(player_, saveMsg("UserData", R"({"level":9})"));
    // Built by hand because sealedRequest takes the player only as text, and this case needs a
    // number as uuid.
    Json::Value badInfo;
    badInfo["info"]["uuid"] = 12;
    badInfo["msg"] = saveMsg("UserData", R"({"level":9})");
    struct Case {
        const char* what;
        std::string route;
        std::string body;
        int errCode;
    };
    // The codes follow how far a request gets. BAD_REQUEST is for a body that does not decode to a
    // JSON object, BAD_MESSAGE for one that does but whose info or msg has the wrong shape. An
    // unknown route and a body over the size limit have codes of their own. Cutting the first
    // digit off the good body leaves an odd number of hexadecimal digits.
    const Case cases[] = {
        {"not hexadecimal", "save", "<html>hello</html>", GameService::BAD_REQUEST},
        {"odd length", "save", goodBody.substr(1), GameService::BAD_REQUEST},
        {"wrong key", "save", HexCipher::encrypt("other", CompactJson::write(parse("{}"))),
         GameService::BAD_REQUEST},
        {"not JSON", "save", HexCipher::encrypt(kKey, "{\"info\":"), GameService::BAD_REQUEST},
        {"not an object", "save", ServerMessage::seal(kKey, parse("[1,2]")),
         GameService::BAD_REQUEST},
        {"info with a number uuid", "save", ServerMessage::seal(kKey, badInfo),
         GameService::BAD_MESSAGE},
        {"save key not text", "save", sealedRequest(player_, parse(R"({"key":1,"value":{}})")),
         GameService::BAD_MESSAGE},
        {"unknown save key", "save", sealedRequest(player_, saveMsg("Secret", R"({"level":9})")),
         GameService::BAD_MESSAGE},
        {"level as text", "save", sealedRequest(player_, saveMsg("UserData", R"({"level":"9"})")),
         GameService::BAD_MESSAGE},
        {"UserData without level", "save",
         sealedRequest(player_, saveMsg("UserData", R"({"cash":9})")), GameService::BAD_MESSAGE},
        {"log value not an object", "save", sealedRequest(player_, saveMsg("A_Level", "[9]")),
         GameService::BAD_MESSAGE},
        {"file names not a list", "res/fetchFiles",
         sealedRequest(player_, parse(R"({"resNames":"tables/level.txt"})")),
         GameService::BAD_MESSAGE},
        {"upload without data", "transition/upload", sealedRequest(player_, parse("{}")),
         GameService::BAD_MESSAGE},
        {"upload with a bad UserData", "transition/upload",
         sealedRequest(player_, parse(R"({"data":{"UserData":{"level":true}}})")),
         GameService::BAD_MESSAGE},
        {"upload without a player", "transition/upload",
         sealedRequest(player_, parse(R"({"data":{"GuideData":["a"]}})")),
         GameService::BAD_MESSAGE},
        {"upload of a player below level 1", "transition/upload",
         sealedRequest(player_, parse(R"({"data":{"UserData":{"level":0,"cash":5}}})")),
         GameService::BAD_MESSAGE},
        {"unknown route", "admin/drop", sealedRequest(player_, Json::Value()),
         GameService::UNKNOWN_ROUTE},
        {"over the size limit", "save", std::string(GameService::MAX_BODY_BYTES + 2, 'a'),
         GameService::TOO_LARGE},
    };
    for (const Case& c : cases) {
        Json::Value reply;
        // The refusal itself must be a sealed answer, even where the request could not be read
        // under the key.
        ASSERT_TRUE(ServerMessage::open(kKey, service_->answer(c.route, c.body).body, reply))
            << c.what;
        EXPECT_EQ(reply["errCode"].asInt(), c.errCode) << c.what;
        EXPECT_TRUE(reply["errMsg"].isString()) << c.what;
    }
    // Compared once after all the cases, so a difference shows that something was stored but not
    // which case did it.
    EXPECT_EQ(dump(), before);
}

TEST_P(GameServiceTest, MangledRequestsAlwaysGetAnAnswerAndNeverAStoredRecordOfTheWrongShape) {
    // The player here is "m", not the test's name, so the dump at the end asks for "m".
    const std::string plain = CompactJson::write(parse(
        R"({"info":{"apiVersion":1,"iapPlatform":"GooglePlay","platform":"android","uuid":"m",)"
        R"("version":1},"msg":{"key":"UserData","value":{"cash":5,"level":3}}})"));
    // A fixed seed gives the same 3000 requests on each run, so a failure can be repeated.
    std::mt19937 random(24);
    for (int round = 0; round < 3000; ++round) {
        std::string mangled = plain;
        // One to four edits per round. Together they erase at most 32 characters of a text of more
        // than 100, so mangled never becomes empty and the remainder below never divides by zero.
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
            const std::size_t at = random() % mangled.size();
            switch (random() % 3) {
                case 0:
                    mangled[at] = static_cast<char>(random() % 128);
                    break;
                case 1:
                    // Removes one to eight characters, or fewer when the end of the text comes
                    // first.
                    mangled.erase(at, 1 + random() % 8);
                    break;
                default:
                    // The literal has ten characters, so index 10 picks its terminating null: a
                    // null character is among the things inserted.
                    mangled.insert(at, 1, "{}[]\":,0-e"[random() % 11]);
            }
        }
        Json::Value reply;
        // Mangled before enciphering, so the damage reaches the JSON parsing and the message
        // checks instead of failing in the cipher. Any answer that opens will do, since some edits
        // leave a valid save.
        ASSERT_TRUE(ServerMessage::open(
            kKey, service_->answer("save", HexCipher::encrypt(kKey, mangled)).body, reply))
            << mangled;
    }
    const Json::Value stored = GameService::dump(*storage_, "m")["UserData"];
    // Null if no save for "m" was accepted. An edit that changes the uuid may store under another
    // player, which this check does not look at.
    EXPECT_TRUE(stored.isNull() || MessageCheck::isSaveValue("UserData", stored)) << stored;
}

TEST_P(GameServiceTest, AppMoveTransferIsEmptyUntilUploadedThenTheUploadedSet) {
    // Nothing uploaded is an empty object, not an error.
    EXPECT_EQ(answer("transition/download", Json::Value()), Json::Value(Json::objectValue));
    const Json::Value data = parse(R"({"UserData":{"level":12,"cash":5},"GuideData":["a"]})");
    Json::Value msg;
    msg["data"] = data;
    EXPECT_EQ(answer("transition/upload", msg), Json::Value(Json::objectValue));
    EXPECT_EQ(answer("transition/download", Json::Value()), data);
    // The uploaded set is kept apart from the player's own UserData, under "transfer" in the dump.
    EXPECT_EQ(dump()["transfer"], data);

    // A later set without its player is refused and leaves the stored one in place.
    msg["data"] = parse(R"({"GuideData":["b"]})");
    // The set has GuideData but no UserData, which is enough to refuse it. The download after it
    // must still give level 12 and cash 5.
    EXPECT_EQ(answer("transition/upload", msg)["errCode"], GameService::BAD_MESSAGE);
    EXPECT_EQ(answer("transition/download", Json::Value()), data);
}

TEST_P(GameServiceTest, VersionFetchAnswersTheConfiguredRecord) {
    EXPECT_EQ(answer("version/fetch", Json::Value()), versionRecord());
}

TEST_P(GameServiceTest, ServesTheListFromTheFilesAndExactlyTheRequestedFiles) {
    // The sync folder's own names are left out of the set: the game would refuse it whole.
    publish({{"tables/a.txt", "alpha"},
             {"tables/b.txt", "beta"},
             {"c.txt", ""},
             {"res_list.txt", "{}"},
             {"tables/a.txt.new", "staged?"}});
    Json::Value list;
    list["resList"]["tables/a.txt"] = OrvCrypto::CalcMD5("alpha");
    list["resList"]["tables/b.txt"] = OrvCrypto::CalcMD5("beta");
    // An empty file is still listed, with the digest of empty content.
    list["resList"]["c.txt"] = OrvCrypto::CalcMD5("");
    EXPECT_EQ(answer("res/fetchList", Json::Value()), list);
    // A requested name that is not in the set is left out of the answer without an error: of the
    // two names only tables/b.txt comes back.
    EXPECT_EQ(answer("res/fetchFiles", parse(R"({"resNames":["tables/b.txt","nope.txt"]})")),
              parse(R"({"resFiles":{"tables/b.txt":"beta"}})"));
}

// One thread replaces the resource set 300 times while this one asks for the list 300 times, so an
// answer can be under way when its set is replaced.
TEST_P(GameServiceTest, PublishingWhileListsAreServedNeverFreesASetInUse) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("wordloom-sets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "tables");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        std::ofstream(dir / "tables" / name) << std::string(4096, name[0]);
    }
    std::thread publisher([&] {
        std::string error;
        for (int n = 0; n < 300; ++n) {
            service_->publish(ResourceSet::load(dir.string(), error));
        }
    });
    for (int n = 0; n < 300; ++n) {
        // The first request may run before the first publish, so the check asks only for an object
        // and not for particular files.
        EXPECT_TRUE(answer("res/fetchList", Json::Value())["resList"].isObject());
    }
    // The thread reads dir and uses service_ through references, so it must end before the
    // directory is removed and the fixture is torn down.
    publisher.join();
    std::filesystem::remove_all(dir);
}

// Each case gives one order to the hooks, sends one request and checks the raw reply, because some
// faults produce a body that cannot be opened.
TEST_P(GameServiceTest, EachFaultShapesTheAnswerAsOrdered) {
    publish({{"tables/a.txt", "alpha"}});
    const Json::Value fetchA = parse(R"({"resNames":["tables/a.txt"]})");
    struct Case {
        const char* order;
        const char* route;
        Json::Value msg;
        std::function<void(const GameService::Reply&)> check;
    };
    const auto opened = [](const GameService::Reply& reply) {
        Json::Value value;
        EXPECT_TRUE(ServerMessage::open(kKey, reply.body, value));
        return value;
    };
    // The faults act at different depths. "empty", "notHex" and "cut" spoil the body itself.
    // "wrongMd5", "missingFile" and "badName" leave a body that opens but alter the resources in
    // it: "badName" adds "../outside.txt" beside the real entry. "delay" leaves the answer as it
    // was and reports 1500 in the reply's delayMs.
    const Case cases[] = {
        {R"({"fault":"version","versionInfo":{"forceUpdateVersion":9}})",
         "version/fetch",
         {},
         [&](const GameService::Reply& r) {
             EXPECT_EQ(opened(r)["errCode"], -501);
             EXPECT_EQ(opened(r)["versionInfo"]["forceUpdateVersion"], 9);
         }},
        {R"({"fault":"errCode","errCode":3})", "save", saveMsg("UserData", R"({"level":2})"),
         [&](const GameService::Reply& r) { EXPECT_EQ(opened(r)["errCode"], 3); }},
        {R"({"fault":"empty"})",
         "res/fetchList",
         {},
         [](const GameService::Reply& r) { EXPECT_EQ(r.body, ""); }},
        {R"({"fault":"notHex"})",
         "res/fetchList",
         {},
         [](const GameService::Reply& r) {
             std::string bytes;
             EXPECT_FALSE(HexCipher::fromHex(r.body, bytes));
         }},
        {R"({"fault":"cut"})",
         "res/fetchList",
         {},
         [&](const GameService::Reply& r) {
             Json::Value value;
             EXPECT_FALSE(ServerMessage::open(kKey, r.body, value));
             EXPECT_FALSE(r.body.empty());
         }},
        {R"({"fault":"wrongMd5"})", "res/fetchFiles", fetchA,
         [&](const GameService::Reply& r) {
             EXPECT_NE(OrvCrypto::CalcMD5(opened(r)["resFiles"]["tables/a.txt"].asString()),
                       OrvCrypto::CalcMD5("alpha"));
         }},
        {R"({"fault":"missingFile"})", "res/fetchFiles", fetchA,
         [&](const GameService::Reply& r) {
             EXPECT_EQ(opened(r)["resFiles"], Json::Value(Json::objectValue));
         }},
        {R"({"fault":"badName"})",
         "res/fetchList",
         {},
         [&](const GameService::Reply& r) {
             EXPECT_TRUE(opened(r)["resList"].isMember("../outside.txt"));
             EXPECT_TRUE(opened(r)["resList"].isMember("tables/a.txt"));
         }},
        {R"({"fault":"delay","delayMs":1500})", "save", saveMsg("UserData", R"({"level":3})"),
         [&](const GameService::Reply& r) {
             EXPECT_EQ(r.delayMs, 1500);
             EXPECT_EQ(opened(r), Json::Value(Json::objectValue));
         }},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(hooks_.order(parse(c.order), error)) << c.order << ": " << error;
        SCOPED_TRACE(c.order);
        c.check(send(c.route, c.msg));
        // Clears the order, so that a fault does not carry over into the next case.
        ASSERT_TRUE(hooks_.order(parse(R"({"fault":"none"})"), error));
    }
}

// The order names the route "save" and a count of 1. The version request passes untouched and does
// not use up the count, the first save gets code 5, and the second save succeeds.
TEST_P(GameServiceTest, AFaultForOneRouteLeavesTheOthersAndRunsOutAfterItsCount) {
    std::string error;
    ASSERT_TRUE(
        hooks_.order(parse(R"({"fault":"errCode","errCode":5,"route":"save","count":1})"), error));
    EXPECT_EQ(answer("version/fetch", Json::Value()), versionRecord());
    EXPECT_EQ(answer("save", saveMsg("UserData", R"({"level":2})"))["errCode"], 5);
    EXPECT_EQ(answer("save", saveMsg("UserData", R"({"level":2})")),
              Json::Value(Json::objectValue));
    // Refused orders: an unknown fault, a negative delay, a count of zero and an order without a
    // fault.
    for (const char* bad : {R"({"fault":"sparks"})", R"({"fault":"delay","delayMs":-1})",
                            R"({"fault":"errCode","count":0})", R"({"route":"save"})"}) {
        EXPECT_FALSE(hooks_.order(parse(bad), error)) << bad;
    }
}

// The parameter is also the suffix of the test name, so a filter can pick one back-end. SetUp
// compares it with "postgresql" and treats another value as SQLite.
INSTANTIATE_TEST_SUITE_P(Backends, GameServiceTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& tested) { return tested.param; });

}  // namespace
