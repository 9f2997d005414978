/*
 * Drives the client's request queue against a fake transport that records each post and lets the
 * test answer it by hand. Fetches, uploads and saves only join the queue; update(), which stands
 * for one frame, sends the next request if none is in flight, and an answer frees the slot for a
 * later update. Results reach the test through Outcome objects whose callbacks store what arrived.
 * The server address is a global setting, which the fixture sets before each case and empties
 * afterwards.
 */
#include "network/GameNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/AppConfig.h"
#include "base/GameRuntime.h"
#include "common/CompactJson.h"
#include "common/HexCipher.h"
#include "engine/services/Files.h"
#include "logic/LogicManager.h"
#include "logic/VersionUpdateLogic.h"
#include "network/HttpPostClient.h"
#include "network/NetworkError.h"
#include "network/ServerMessage.h"
#include "support/FakeServerTransport.h"
#include "support/SavedFileSettings.h"
#include "support/TempDir.h"

namespace {

const char* const kServer = "http://127.0.0.1:8780";

// Keeps the last answer and counts the calls, so a test can tell a request that was never answered
// (0) from one answered once or twice.
struct Outcome {
    int calls = 0;
    std::shared_ptr<NetworkError> error;
    Json::Value result;
    GameNetwork::Callback callback() {
        // The lambda captures this, so the Outcome must stay at the same address until its request
        // has been answered or dropped.
        return [this](std::shared_ptr<NetworkError> e, const Json::Value& r) {
            ++calls;
            error = std::move(e);
            result = r;
        };
    }
};

Json::Value parse(const std::string& text) {
    Json::Value value;
    // A fatal ASSERT needs a function returning void, so a bad literal only marks the test as
    // failed and the value is returned anyway.
    EXPECT_TRUE(CompactJson::parse(text, value)) << text;
    return value;
}

// The text passes through parse(), so only valid JSON can be sealed here; the broken JSON row
// further down encrypts its text directly.
std::string sealed(const std::string& json) {
    return testsupport::FakeServerTransport::sealed(parse(json));
}

class GameNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
        // Laid over the loaded settings, whose own server address is empty.
        AppConfig::overrideSetting("serverUrl", kServer);
    }
    void TearDown() override { AppConfig::overrideSetting("serverUrl", ""); }

    std::shared_ptr<GameNetwork> network_ = std::make_shared<GameNetwork>();
    testsupport::FakeServerTransport fake_;
};

TEST_F(GameNetworkTest, SendsOneRequestAtATimeInQueueOrderFromTheNextFrame) {
    Outcome first, second;
    network_->fetchVersion(Json::Value(), first.callback());
    network_->fetchResList(Json::Value(), second.callback());
    EXPECT_TRUE(fake_.posts.empty()) << "nothing is sent while queueing";

    network_->update();
    ASSERT_EQ(fake_.posts.size(), 1u);
    EXPECT_EQ(fake_.posts[0].url, std::string(kServer) + "/version/fetch");
    network_->update();
    EXPECT_EQ(fake_.posts.size(), 1u) << "the second waits while the first is in flight";
    EXPECT_TRUE(network_->isRequestInFlight());

    // The answer frees the slot but sends nothing itself: no request is in flight until the next
    // update() posts the second one.
    fake_.posts[0].answer(sealed(R"({"updateUrl":""})"));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.error, nullptr);
    EXPECT_EQ(first.result, parse(R"({"updateUrl":""})"));
    EXPECT_FALSE(network_->isRequestInFlight());
    network_->update();
    ASSERT_EQ(fake_.posts.size(), 2u);
    EXPECT_EQ(fake_.posts[1].url, std::string(kServer) + "/res/fetchList");
}

TEST_F(GameNetworkTest, EveryRouteWrapsItsMessageInTheCommonEnvelope) {
    // Each row holds a call, its route and the message expected under "msg". An empty Json::Value
    // travels as null, and save() nests its arguments: "A_Level" with level 3 becomes a key and a
    // value member.
    const struct {
        std::function<void(GameNetwork&)> queue;
        const char* route;
        const char* msg;
    } cases[] = {
        {[](GameNetwork& n) { n.fetchVersion(Json::Value(), nullptr); }, "version/fetch", "null"},
        {[](GameNetwork& n) { n.fetchResList(Json::Value(), nullptr); }, "res/fetchList", "null"},
        {[](GameNetwork& n) { n.fetchResFiles(parse(R"({"resNames":["a"]})"), nullptr); },
         "res/fetchFiles", R"({"resNames":["a"]})"},
        {[](GameNetwork& n) { n.upload(parse(R"({"data":{}})"), nullptr); }, "transition/upload",
         R"({"data":{}})"},
        {[](GameNetwork& n) { n.download(Json::Value(), nullptr); }, "transition/download", "null"},
        {[](GameNetwork& n) { n.save("A_Level", parse(R"({"level":3})")); }, "save",
         R"({"key":"A_Level","value":{"level":3}})"},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        cases[n].queue(*network_);
        network_->update();
        ASSERT_EQ(fake_.posts.size(), n + 1) << cases[n].route;
        EXPECT_EQ(fake_.posts[n].url, std::string(kServer) + "/" + cases[n].route);
        const Json::Value envelope = fake_.envelope(n);
        EXPECT_EQ(envelope.getMemberNames(), (std::vector<std::string>{"info", "msg"}));
        EXPECT_EQ(envelope["msg"], parse(cases[n].msg)) << cases[n].route;
        EXPECT_EQ(envelope["info"]["apiVersion"], 1);
        EXPECT_TRUE(envelope["info"]["uuid"].isString());
        EXPECT_EQ(envelope["info"]["iapPlatform"], "GooglePlay");
        EXPECT_TRUE(envelope["info"]["version"].isInt());
        // Without this answer the slot would stay taken, the next row's update() would post
        // nothing, and the post count would fall short of n + 1.
        fake_.posts[n].answer(sealed("{}"));
    }
}

TEST_F(GameNetworkTest, UnreadableAnswersAndServerErrorsReachTheCallerAsErrors) {
    const std::string good = sealed(R"({"errCode":3,"errMsg":"x"})");
    // Only the first row is a readable server error, so it keeps its own code 3 and message "x".
    // The others, including those whose errCode or errMsg has the wrong type, collapse into code 0
    // with the parse error message.
    const struct {
        const char* what;
        std::string body;
        int code;
        std::string message;
    } cases[] = {
        {"server error", good, 3, "x"},
        {"nothing arrived", "", 0, HttpPostClient::PARSE_ERROR_MESSAGE},
        {"an error page", "<html>502</html>", 0, HttpPostClient::PARSE_ERROR_MESSAGE},
        {"a cut body", good.substr(0, good.size() / 2), 0, HttpPostClient::PARSE_ERROR_MESSAGE},
        {"an odd length", good.substr(1), 0, HttpPostClient::PARSE_ERROR_MESSAGE},
        {"not JSON", HexCipher::encrypt(AppConfig::SECURITY_NETWORK_KEY, "{\"a\":"), 0,
         HttpPostClient::PARSE_ERROR_MESSAGE},
        {"not an object", sealed("[1]"), 0, HttpPostClient::PARSE_ERROR_MESSAGE},
        {"errCode as text", sealed(R"({"errCode":"3","errMsg":"x"})"), 0,
         HttpPostClient::PARSE_ERROR_MESSAGE},
        {"errMsg as a number", sealed(R"({"errCode":3,"errMsg":4})"), 0,
         HttpPostClient::PARSE_ERROR_MESSAGE},
    };
    for (const auto& c : cases) {
        Outcome outcome;
        network_->request("version/fetch", Json::Value(), outcome.callback());
        network_->update();
        // The rows share one network object, so the newest post is this row's own, provided that
        // the row before it released the slot.
        fake_.posts.back().answer(c.body);
        EXPECT_EQ(outcome.calls, 1) << c.what;
        ASSERT_NE(outcome.error, nullptr) << c.what;
        EXPECT_EQ(outcome.error->getCode(), c.code) << c.what;
        EXPECT_EQ(outcome.error->getMessage(), c.message) << c.what;
        // On an error the caller gets a null result, even when the body itself could be read.
        EXPECT_TRUE(outcome.result.isNull()) << c.what;
        EXPECT_FALSE(network_->isRequestInFlight()) << c.what;
    }
}

TEST_F(GameNetworkTest, AnAnswerWithAnErrMsgButNoErrCodeIsASuccess) {
    Outcome outcome;
    network_->fetchVersion(Json::Value(), outcome.callback());
    network_->update();
    // Only errCode marks a failure; without it the whole object, errMsg included, is handed over
    // as the result.
    fake_.posts[0].answer(sealed(R"({"errMsg":"fine"})"));
    EXPECT_EQ(outcome.error, nullptr);
    EXPECT_EQ(outcome.result, parse(R"({"errMsg":"fine"})"));
}

TEST_F(GameNetworkTest, WhileTheServerIsUnreachableTheQueueStaysBounded) {
    network_->fetchVersion(Json::Value(), nullptr);
    // This request holds the slot for the whole case, so whatever is queued afterwards has to
    // wait. It has left the queue itself, which is why the saves below leave a size of 1.
    network_->update();  // in flight, never answered
    for (int level = 1; level <= 500; ++level) {
        Json::Value record;
        record["level"] = level;
        network_->save("UserData", record);
    }
    const auto& queue = network_->queuedRequests();
    ASSERT_EQ(queue.size(), 1u) << "later saves of a record replace the waiting one";
    EXPECT_EQ(queue.front().msg["value"]["level"], 500);

    // Sized once and never resized, because the callbacks point into its elements. Each round
    // queues at least its list fetch, so MAX_QUEUED_REQUESTS + 5 rounds on top of the waiting save
    // must pass the limit.
    std::vector<Outcome> dropped(GameNetwork::MAX_QUEUED_REQUESTS + 5);
    for (auto& outcome : dropped) {
        network_->save("A_Level", parse(R"({"level":1})"));
        network_->fetchResList(Json::Value(), outcome.callback());
    }
    EXPECT_EQ(queue.size(), GameNetwork::MAX_QUEUED_REQUESTS);
    EXPECT_EQ(queue.front().msg["key"], "UserData") << "the record's save is kept";
    // A dropped save has no callback to report to, so the exact number of reports is left open and
    // only at least one is required.
    int reported = 0;
    for (const auto& outcome : dropped) {
        if (outcome.calls == 1) {
            ++reported;
            EXPECT_EQ(outcome.error->getMessage(), GameNetwork::QUEUE_FULL_MESSAGE);
        }
    }
    EXPECT_GT(reported, 0) << "dropped requests are reported to their callers";
}

TEST_F(GameNetworkTest, WithoutAServerAddressEveryRequestFailsAtOnceAndNothingIsSent) {
    AppConfig::overrideSetting("serverUrl", "");
    ASSERT_EQ(HttpPostClient::getServerUrl(), "") << "the shipped configuration names no server";
    Outcome version, upload;
    network_->fetchVersion(Json::Value(), version.callback());
    network_->upload(parse(R"({"data":{}})"), upload.callback());
    network_->save("UserData", parse(R"({"level":2})"));
    // Three frames for three requests, so the queue would be empty afterwards even if each
    // update() disposed of only one.
    for (int frame = 0; frame < 3; ++frame) {
        network_->update();
    }
    EXPECT_TRUE(fake_.posts.empty());
    for (const Outcome* outcome : {&version, &upload}) {
        EXPECT_EQ(outcome->calls, 1);
        ASSERT_NE(outcome->error, nullptr);
        EXPECT_EQ(outcome->error->getMessage(), HttpPostClient::NO_SERVER_MESSAGE);
    }
    EXPECT_TRUE(network_->queuedRequests().empty()) << "offline requests never pile up";
    EXPECT_FALSE(network_->isRequestInFlight());
}

TEST_F(GameNetworkTest, ARecordSaveSentAlreadyIsNotReplacedButFollowedByTheNewer) {
    network_->save("UserData", parse(R"({"level":1})"));
    network_->update();
    // Level 1 is already on its way and cannot be changed, so level 2 waits behind it and level 3
    // then replaces level 2. The server sees 1 and then 3.
    network_->save("UserData", parse(R"({"level":2})"));
    network_->save("UserData", parse(R"({"level":3})"));
    ASSERT_EQ(network_->queuedRequests().size(), 1u);
    // An empty body is a failed answer, yet the queue moves on: the next post is the newer record,
    // not a second try of level 1.
    fake_.posts[0].answer("");
    network_->update();
    ASSERT_EQ(fake_.posts.size(), 2u);
    EXPECT_EQ(fake_.envelope(0)["msg"]["value"]["level"], 1);
    EXPECT_EQ(fake_.envelope(1)["msg"]["value"]["level"], 3);
}

TEST_F(GameNetworkTest, ATooOldAnswerHandsItsVersionRecordToTheVersionLogic) {
    testsupport::SavedFileSettings files;
    testsupport::TempDir writable("network-writable");
    eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
    eg::Files::instance().setWritablePath(writable.path().string());
    // Fetched from the shared runtime, because the version record does not come back through the
    // request's callback.
    auto versions = GameRuntime::GetInstance()->getLogicManager()->getVersionUpdateLogic();

    Outcome outcome;
    network_->fetchVersion(Json::Value(), outcome.callback());
    network_->update();
    // One answer takes two paths: the caller still gets error -501, while the versionInfo member
    // is parsed and kept by the version logic.
    fake_.posts[0].answer(sealed(
        R"({"errCode":-501,"errMsg":"old","versionInfo":{"forceUpdateVersion":99,"forceTip":"t"}})"));
    ASSERT_NE(outcome.error, nullptr);
    EXPECT_EQ(outcome.error->getCode(), -501);
    ASSERT_TRUE(versions->getVersionInfo().has_value());
    EXPECT_EQ(versions->getVersionInfo()->forceUpdateVersion, 99);
    EXPECT_EQ(versions->getVersionInfo()->forceTip, "t");
}

TEST(VersionUpdateLogic, AVersionRecordWithAWrongTypeIsIgnored) {
    // The text "9" is not converted to a number; one member of the wrong type rejects the whole
    // record.
    EXPECT_FALSE(VersionUpdateLogic::parseVersionInfo(parse(R"({"forceUpdateVersion":"9"})")));
    EXPECT_FALSE(VersionUpdateLogic::parseVersionInfo(parse("[]")));
    const auto info = VersionUpdateLogic::parseVersionInfo(parse(R"({"isAppUpdate":true})"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isAppUpdate);
    // A missing member is no fault, unlike a mistyped one: it keeps its default, here 0.
    EXPECT_EQ(info->forceUpdateVersion, 0);
}

}  // namespace
