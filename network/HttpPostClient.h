#pragma once

#include <json/json.h>

#include <functional>
#include <string>

#include "network/GameNetwork.h"

// Turns one queued request into an exchange with the game server: wraps the caller's message
// in the common envelope, enciphers it under the network key, posts it through the engine's
// HTTP client (its own worker thread; answers arrive on the main thread) and hands the caller
// either the answer object or a NetworkError. Logs name the route, sizes and error codes,
// never a message's plain text.
class HttpPostClient {
public:
    using TextCallback = std::function<void(const std::string&)>;
    // Posts a body to a URL and calls back on the main thread with the answer's body (empty
    // when no answer arrived).
    using Transport =
        std::function<void(const std::string& url, const std::string& body, TextCallback)>;

    static constexpr const char* PARSE_ERROR_MESSAGE = "Parse response msg error";
    static constexpr const char* NO_SERVER_MESSAGE = "No game server is configured";
    static constexpr int CLIENT_TOO_OLD = -501;

    // The server's base address: the command line's choice for this run, else the client
    // configuration's "serverUrl"; empty when the game plays offline.
    static std::string getServerUrl();
    static Json::Value getCommonInfo();

    static void request(const std::string& route, const Json::Value& msg,
                        GameNetwork::Callback callback);
    static void request(const std::string& url, const std::string& body, TextCallback callback);
    static void proessResponse(const std::string& route, const std::string& plainRequest,
                               const std::string& responseText,
                               const GameNetwork::Callback& callback);
    // Hands the version record of a −501 answer to the version-update logic.
    static void processError(const Json::Value& response);

    // Replaces the current engine context's transport (tests); an empty one restores the
    // engine's HTTP client.
    // Returns the one it replaced.
    static Transport setTransport(Transport transport);
};
