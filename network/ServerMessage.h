#pragma once

#include <json/json.h>

#include <string>

// The wire form of every message between the game and its server, in both directions: the
// compact JSON text of one object, enciphered under the network key as lowercase hexadecimal
// text. Shared by the game's client and the game server so that both ends read and write
// exactly the same bytes.
class ServerMessage {
public:
    static std::string seal(const std::string& key, const Json::Value& value);
    // False (and `value` null) unless `body` is valid hexadecimal text whose plain text is
    // one JSON object.
    static bool open(const std::string& key, const std::string& body, Json::Value& value);

    // The failure answer: {"errCode": code, "errMsg": message}.
    static Json::Value error(int code, const std::string& message);
};
