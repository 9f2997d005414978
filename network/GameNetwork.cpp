/*
 * Collects server requests in queue_ and hands them one at a time to HttpPostClient. The named
 * calls choose a route and go through request, which enforces the size limit; a save may instead
 * overwrite one still waiting. Sending happens in update, and the answer clears inFlight_ so that
 * a later update can send the next request. Both members are used without a lock, so calls and
 * answers belong on one thread.
 */
#include "network/GameNetwork.h"

#include <algorithm>

#include "base/Logger.h"
#include "engine/core/Context.h"
#include "network/HttpPostClient.h"
#include "network/NetworkError.h"

namespace {

const Logger& logger() {
    static const Logger instance("GameNetwork");
    return instance;
}

bool isSave(const GameNetwork::HttpPostRequest& request) {
    return request.route == "save";
}

// The client of the current engine context.
struct NetworkSlot {
    std::shared_ptr<GameNetwork> network = std::make_shared<GameNetwork>();
};

}  // namespace

std::shared_ptr<GameNetwork> GameNetwork::getInstance() {
    return eg::Context::current().get<NetworkSlot>().network;
}

void GameNetwork::request(const std::string& route, const Json::Value& msg, Callback callback) {
    queue_.push_back({route, msg, std::move(callback)});
    // The new request is already in the queue when the limit is checked, so it can be the one
    // dropped: a server log arriving behind 64 record saves goes at once. One drop is enough,
    // since each call adds one.
    if (queue_.size() > MAX_QUEUED_REQUESTS) {
        dropOldest();
    }
}

void GameNetwork::fetchVersion(const Json::Value& msg, Callback callback) {
    request("version/fetch", msg, std::move(callback));
}

void GameNetwork::fetchResList(const Json::Value& msg, Callback callback) {
    request("res/fetchList", msg, std::move(callback));
}

void GameNetwork::fetchResFiles(const Json::Value& msg, Callback callback) {
    request("res/fetchFiles", msg, std::move(callback));
}

void GameNetwork::upload(const Json::Value& msg, Callback callback) {
    request("transition/upload", msg, std::move(callback));
}

void GameNetwork::download(const Json::Value& msg, Callback callback) {
    request("transition/download", msg, std::move(callback));
}

void GameNetwork::save(const std::string& key, const Json::Value& value) {
    Json::Value msg(Json::objectValue);
    msg["key"] = key;
    msg["value"] = value;
    if (!isLogKey(key) && replaceWaitingSave(key, msg)) {
        return;
    }
    request("save", msg, [](std::shared_ptr<NetworkError>, const Json::Value&) {});
}

bool GameNetwork::isLogKey(const std::string& key) {
    // Searching backwards from position 0 can match only at the start: "A_x" is a log key, "BA_x"
    // is not.
    return key.rfind("A_", 0) == 0;
}

bool GameNetwork::replaceWaitingSave(const std::string& key, const Json::Value& msg) {
    const auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const auto& request) {
        return isSave(request) && request.msg["key"].asString() == key;
    });
    if (waiting == queue_.end()) {
        return false;
    }
    // Only the message changes, so the save keeps its place and callback: [save k=5, upload]
    // becomes [save k=7, upload].
    waiting->msg = msg;
    return true;
}

// Server logs go first (a lost log costs least), then requests other than record saves; a
// record's save (at most one waits per record) goes only when nothing else is left.
void GameNetwork::dropOldest() {
    auto dropped = std::find_if(queue_.begin(), queue_.end(), [](const auto& request) {
        return isSave(request) && isLogKey(request.msg["key"].asString());
    });
    if (dropped == queue_.end()) {
        dropped = std::find_if(queue_.begin(), queue_.end(),
                               [](const auto& request) { return !isSave(request); });
    }
    if (dropped == queue_.end()) {
        dropped = queue_.begin();
    }
    HttpPostRequest request = std::move(*dropped);
    queue_.erase(dropped);
    logger().warn("queue full: dropped a %s request", request.route.c_str());
    // The entry has left the queue by now, because the callback may queue another request, which
    // could invalidate the iterator.
    if (request.callback) {
        request.callback(NetworkError::create(0, QUEUE_FULL_MESSAGE), Json::Value());
    }
}

void GameNetwork::update() {
    if (inFlight_ || queue_.empty()) {
        return;
    }
    HttpPostRequest request = std::move(queue_.front());
    queue_.pop_front();
    // Set before sending because with no server address the callback runs inside this call; set
    // afterwards, it would undo the reset and the queue would never send again.
    inFlight_ = true;
    // The answer may arrive after this object is gone; the flag is then skipped and the callback
    // still runs. This needs an object owned by a shared_ptr, as NetworkSlot provides.
    std::weak_ptr<GameNetwork> self = weak_from_this();
    HttpPostClient::request(request.route, request.msg,
                            [self, callback = std::move(request.callback)](
                                std::shared_ptr<NetworkError> error, const Json::Value& result) {
                                if (auto network = self.lock()) {
                                    network->inFlight_ = false;
                                }
                                if (callback) {
                                    callback(std::move(error), result);
                                }
                            });
}
