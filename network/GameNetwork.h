#pragma once

#include <json/json.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

class NetworkError;

// The engine context's queue of requests to the game server. Callers put requests in; nothing is
// sent at the moment of the call. So far the queue only collects requests: posting them to
// the server is not written yet.
class GameNetwork {
public:
    using Callback = std::function<void(std::shared_ptr<NetworkError>, const Json::Value&)>;

    struct HttpPostRequest {
        std::string route;
        Json::Value msg;
        Callback callback;
    };

    static std::shared_ptr<GameNetwork> getInstance();

    // Appends a request to the queue.
    void request(const std::string& route, const Json::Value& msg, Callback callback);
    // Queues a backup of one record or server log: route "save", msg {"key", "value"}.
    void save(const std::string& key, const Json::Value& value);
    // Called once per frame by the game scene; requests stay queued until sending is written.
    void update();

    const std::deque<HttpPostRequest>& queuedRequests() const { return queue_; }

private:
    std::deque<HttpPostRequest> queue_;
};
