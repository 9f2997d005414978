#pragma once

#include <json/json.h>

#include <fstream>
#include <string>

#include "network/ServerMessage.h"

// Requests as a game client sends them, for the server's tests and its load benchmark.
namespace client_envelope {

// The network key of the settings file the server reads by default (the source tree's).
inline std::string gameNetworkKey() {
    std::ifstream in(WORDLOOM_SOURCE_DIR "/Resources/settings.json");
    Json::Value settings;
    Json::CharReaderBuilder builder;
    std::string errors;
    Json::parseFromStream(builder, in, &settings, &errors);
    return settings["securityNetworkKey"].asString();
}

// {"info": the common info of `player`, "msg": msg}, enciphered under `key`.
inline std::string sealed(const std::string& key, const std::string& player,
                          const Json::Value& msg) {
    Json::Value envelope;
    envelope["info"]["uuid"] = player;
    envelope["info"]["platform"] = "android";
    envelope["info"]["iapPlatform"] = "GooglePlay";
    envelope["info"]["version"] = 1;
    envelope["info"]["apiVersion"] = 1;
    envelope["msg"] = msg;
    return ServerMessage::seal(key, envelope);
}

// The msg of a "save": {"key": key, "value": value}.
inline Json::Value save(const std::string& key, const Json::Value& value) {
    Json::Value msg;
    msg["key"] = key;
    msg["value"] = value;
    return msg;
}

}  // namespace client_envelope
