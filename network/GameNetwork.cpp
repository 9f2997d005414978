#include "network/GameNetwork.h"

std::shared_ptr<GameNetwork> GameNetwork::getInstance() {
    static std::shared_ptr<GameNetwork> instance = std::make_shared<GameNetwork>();
    return instance;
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
