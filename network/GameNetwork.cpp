#include "network/GameNetwork.h"

#include "engine/core/Context.h"

namespace {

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
}

void GameNetwork::save(const std::string& key, const Json::Value& value) {
    Json::Value msg(Json::objectValue);
    msg["key"] = key;
    msg["value"] = value;
    request("save", msg, [](std::shared_ptr<NetworkError>, const Json::Value&) {});
}

void GameNetwork::update() {}
