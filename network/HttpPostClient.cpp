/*
 * Sends one request to the game server and turns the answer into a callback. The route form of
 * request wraps the message with client information, seals it and passes it to the URL form, which
 * uses the replacement transport if one is set and the engine's poster otherwise. The returned
 * text goes to proessResponse, which delivers either a result with a null error or an error with a
 * null result. The transports live in one slot per engine context.
 */
#include "network/HttpPostClient.h"

#include <cstdlib>
#include <memory>

#include "Platform/QXPlatformUtil.h"
#include "base/AppConfig.h"
#include "base/GameRuntime.h"
#include "base/Logger.h"
#include "common/CompactJson.h"
#include "engine/app/Stage.h"
#include "engine/core/Context.h"
#include "engine/services/HttpPoster.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "logic/LogicManager.h"
#include "logic/VersionUpdateLogic.h"
#include "network/NetworkError.h"
#include "network/ServerMessage.h"
#include "table/ClientConfig.h"

namespace {

const Logger& logger() {
    static const Logger instance("HttpPostClient");
    return instance;
}

// The engine context's HTTP client for server requests, made on the first request after the
// stage it answers through (so it ends first, with its worker): transfers on its own worker
// thread, answers delivered during a frame on the main thread. A test may put another
// transport in its place.
struct TransportSlot {
    TransportSlot() { eg::Stage::instance(); }
    std::unique_ptr<eg::HttpPoster> poster;
    HttpPostClient::Transport replacement;
};

TransportSlot& transportSlot() {
    return eg::Context::current().get<TransportSlot>();
}

void postWithEngine(const std::string& url, const std::string& body,
                    HttpPostClient::TextCallback callback) {
    TransportSlot& slot = transportSlot();
    if (!slot.poster) {
        slot.poster = std::make_unique<eg::HttpPoster>(eg::Stage::instance().delivery());
    }
    slot.poster->post(url, {"Content-Type: text/plain; charset=utf-8"}, body,
                      [callback = std::move(callback)](const eg::HttpPoster::Answer& answer) {
                          // A failed transfer travels on as empty text, because the callback takes
                          // only a string; proessResponse has to judge it.
                          callback(answer.ok ? answer.body : std::string());
                      });
}

// Failures found on the client use code 0, while server errors carry the server's own code. The
// check matters because calling an empty std::function throws.
void fail(const GameNetwork::Callback& callback, int code, const std::string& message) {
    if (callback) {
        callback(NetworkError::create(code, message), Json::Value());
    }
}

}  // namespace

std::string HttpPostClient::getServerUrl() {
    // A non-empty setting wins over the client configuration; if both are empty the result is
    // empty, which request takes as offline play.
    const std::string chosen = AppConfig::setting("serverUrl");
    return chosen.empty() ? ClientConfig::getInstacne()->getString("serverUrl") : chosen;
}

Json::Value HttpPostClient::getCommonInfo() {
    auto sdk = OrvSDKUtil::getInstance();
    Json::Value info(Json::objectValue);
    info["uuid"] = sdk->GetUniqueUserId();
    info["platform"] = QXPlatformUtil::GetPlatform();
    info["iapPlatform"] = QXPlatformUtil::GetIapPlatform();
    // The version code is text but is sent as a number: "120" becomes 120, while empty or
    // non-numeric text becomes 0.
    info["version"] = std::atoi(sdk->GetPackageInfo().versionCode.c_str());
    info["apiVersion"] = 1;
    return info;
}

void HttpPostClient::request(const std::string& route, const Json::Value& msg,
                             GameNetwork::Callback callback) {
    Json::Value envelope(Json::objectValue);
    envelope["info"] = getCommonInfo();
    envelope["msg"] = msg;
    const std::string plain = CompactJson::write(envelope);
    logger().info("REQUEST: route:%s bytes:%zu", route.c_str(), plain.size());
    const std::string server = getServerUrl();
    // No server address: the game plays offline and every request fails at once, quietly.
    if (server.empty()) {
        logger().debug("route:%s not sent: no game server is configured", route.c_str());
        fail(callback, 0, NO_SERVER_MESSAGE);
        return;
    }
    // The envelope itself is sealed; the plain text is kept only so that its size can be logged.
    const std::string body = ServerMessage::seal(AppConfig::SECURITY_NETWORK_KEY, envelope);
    request(server + "/" + route, body,
            [route, plain, callback = std::move(callback)](const std::string& text) {
                proessResponse(route, plain, text, callback);
            });
}

void HttpPostClient::request(const std::string& url, const std::string& body,
                             TextCallback callback) {
    // Looked up for every request, so a transport swapped in or out takes effect from the next
    // one.
    if (const auto& replacement = transportSlot().replacement) {
        replacement(url, body, std::move(callback));
    } else {
        postWithEngine(url, body, std::move(callback));
    }
}

void HttpPostClient::proessResponse(const std::string& route, const std::string& plainRequest,
                                    const std::string& responseText,
                                    const GameNetwork::Callback& callback) {
    Json::Value response;
    const bool readable =
        ServerMessage::open(AppConfig::SECURITY_NETWORK_KEY, responseText, response);
    logger().info("RESOPONSE: route:%s request bytes:%zu response bytes:%zu", route.c_str(),
                  plainRequest.size(), responseText.size());
    // Types are checked before asInt and asString below, which can throw on a value of the wrong
    // type. A missing errMsg counts as empty text, but {"errCode": "5"} is refused as a parse
    // error because the code is a string.
    const bool wellTyped =
        readable && (!response.isMember("errCode") ||
                     (response["errCode"].isInt() && response.get("errMsg", "").isString()));
    if (!wellTyped) {
        logger().error("route:%s parse responseMsg err (%zu bytes)", route.c_str(),
                       responseText.size());
        fail(callback, 0, PARSE_ERROR_MESSAGE);
        return;
    }
    // The presence of errCode alone marks an error, so {"errCode": 0} also fails.
    if (!response.isMember("errCode")) {
        if (callback) {
            callback(nullptr, response);
        }
        return;
    }
    const int code = response["errCode"].asInt();
    const std::string message = response.get("errMsg", "").asString();
    logger().error("route:%s errCode:%d, errMsg:%s", route.c_str(), code, message.c_str());
    // Runs before the callback, and even without one, so the version logic has the server's data
    // by the time the caller hears of the error.
    processError(response);
    fail(callback, code, message);
}

void HttpPostClient::processError(const Json::Value& response) {
    if (response["errCode"].asInt() != CLIENT_TOO_OLD) {
        return;
    }
    GameRuntime::GetInstance()->getLogicManager()->getVersionUpdateLogic()->processVersionInfo(
        response["versionInfo"]);
}

HttpPostClient::Transport HttpPostClient::setTransport(Transport replacement) {
    // The old transport is handed back so that the caller can restore it; passing an empty one
    // returns requests to the engine's poster.
    Transport previous = std::move(transportSlot().replacement);
    transportSlot().replacement = std::move(replacement);
    return previous;
}
