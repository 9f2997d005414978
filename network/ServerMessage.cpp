/*
 * Seals JSON as enciphered text and opens it again, refusing anything but an object.
 */
#include "network/ServerMessage.h"

#include "common/CompactJson.h"
#include "common/HexCipher.h"

std::string ServerMessage::seal(const std::string& key, const Json::Value& value) {
    return HexCipher::encrypt(key, CompactJson::write(value));
}

bool ServerMessage::open(const std::string& key, const std::string& body, Json::Value& value) {
    std::string plain;
    // The order matters: deciphering fills `plain`, and the type is checked only after parsing.
    if (!HexCipher::decrypt(key, body, plain) || !CompactJson::parse(plain, value) ||
        !value.isObject()) {
        // Drops a parsed non-object, such as [1], so no caller sees it.
        value = Json::Value();
        return false;
    }
    return true;
}

Json::Value ServerMessage::error(int code, const std::string& message) {
    Json::Value answer(Json::objectValue);
    answer["errCode"] = code;
    answer["errMsg"] = message;
    return answer;
}
