#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "network/GameNetwork.h"
#include "network/HttpPostClient.h"
#include "network/ServerMessage.h"

namespace testsupport {

// Stands in for the HTTP client of the game's server requests while it lives: keeps every
// post until the test answers it, by hand or through a handler playing the server. The game
// has a server address meanwhile (a test's own choice stands). Puts the previous transport and
// address back at the end.
class FakeServerTransport {
public:
    struct Post {
        std::string url;
        std::string body;
        HttpPostClient::TextCallback answer;
    };
    // The answer body for one request: route and the request's envelope.
    using Handler = std::function<std::string(const std::string& route, const Json::Value&)>;

    static constexpr const char* ADDRESS = "https://server.test";

    FakeServerTransport() : previousAddress_(AppConfig::setting("serverUrl")) {
        if (previousAddress_.empty()) {
            AppConfig::overrideSetting("serverUrl", ADDRESS);
        }
        previous_ =
            HttpPostClient::setTransport([this](const std::string& url, const std::string& body,
                                                HttpPostClient::TextCallback answer) {
                posts.push_back({url, body, std::move(answer)});
            });
    }
    ~FakeServerTransport() {
        HttpPostClient::setTransport(previous_);
        AppConfig::overrideSetting("serverUrl", previousAddress_);
    }
    FakeServerTransport(const FakeServerTransport&) = delete;
    FakeServerTransport& operator=(const FakeServerTransport&) = delete;

    Json::Value envelope(std::size_t n) const {
        Json::Value value;
        EXPECT_TRUE(ServerMessage::open(AppConfig::SECURITY_NETWORK_KEY, posts.at(n).body, value));
        return value;
    }
    static std::string sealed(const Json::Value& answer) {
        return ServerMessage::seal(AppConfig::SECURITY_NETWORK_KEY, answer);
    }

    // Runs frames of `network` until its queue is empty, answering each request through
    // `handler`; the routes served, in order.
    std::vector<std::string> serve(GameNetwork& network, const Handler& handler) {
        std::vector<std::string> routes;
        for (int frame = 0; frame < 1000; ++frame) {
            network.update();
            if (answered_ == posts.size()) {
                if (network.queuedRequests().empty()) {
                    break;
                }
                continue;
            }
            const Post& post = posts[answered_++];
            const std::string route = post.url.substr(post.url.find('/', 8) + 1);
            routes.push_back(route);
            post.answer(handler(route, envelope(answered_ - 1)));
        }
        return routes;
    }

    std::vector<Post> posts;

private:
    std::string previousAddress_;
    HttpPostClient::Transport previous_;
    std::size_t answered_ = 0;
};

}  // namespace testsupport
