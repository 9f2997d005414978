#pragma once

#include <json/json.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class NetworkError;

// The engine context's first-in first-out queue of requests to the game server. Callers put
// requests in; once per frame the queue sends the request at its front, and only one request
// is ever in flight, so the server receives record saves in the order they were made. The
// queue is bounded: while the server is unreachable, a later save of a player record replaces
// the save of the same record still waiting, and past the limit the oldest waiting request is
// dropped and reported to its callback.
class GameNetwork : public std::enable_shared_from_this<GameNetwork> {
public:
    using Callback = std::function<void(std::shared_ptr<NetworkError>, const Json::Value&)>;

    struct HttpPostRequest {
        std::string route;
        Json::Value msg;
        Callback callback;
    };

    static constexpr std::size_t MAX_QUEUED_REQUESTS = 64;
    static constexpr const char* QUEUE_FULL_MESSAGE = "Request queue full";

    static std::shared_ptr<GameNetwork> getInstance();

    // Appends a request to the queue; nothing is sent yet.
    void request(const std::string& route, const Json::Value& msg, Callback callback);
    void fetchVersion(const Json::Value& msg, Callback callback);
    void fetchResList(const Json::Value& msg, Callback callback);
    void fetchResFiles(const Json::Value& msg, Callback callback);
    void upload(const Json::Value& msg, Callback callback);
    void download(const Json::Value& msg, Callback callback);
    // Queues a backup of one record or server log: route "save", msg {"key", "value"}. Keys
    // beginning "A_" are server logs, each kept; any other key is a player record, whose
    // newest value replaces one still waiting.
    void save(const std::string& key, const Json::Value& value);
    // Called once per frame by the game scene: sends the front request unless one is in flight.
    void update();

    const std::deque<HttpPostRequest>& queuedRequests() const { return queue_; }
    bool isRequestInFlight() const { return inFlight_; }

private:
    static bool isLogKey(const std::string& key);
    bool replaceWaitingSave(const std::string& key, const Json::Value& msg);
    void dropOldest();

    std::deque<HttpPostRequest> queue_;
    bool inFlight_ = false;
};
