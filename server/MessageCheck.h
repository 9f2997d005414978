#pragma once

#include <json/json.h>

#include <string>

// The type checks a request must pass before the server acts on it: the common info object,
// the "save" keys and their value schemas, the app-move record set and the file request.
// A member the schema names must have the schema's type; unknown members are kept as sent.
namespace MessageCheck {

// {"uuid": non-empty text, "platform": text, "iapPlatform": text, "version": int,
//  "apiVersion": int}.
bool isInfo(const Json::Value& info);
// "UserData" or one of the server-log keys ("A_CashLog", "A_Level", ...).
bool isSaveKey(const std::string& key);
bool isLogKey(const std::string& key);
// The value schema of one save key.
bool isSaveValue(const std::string& key, const Json::Value& value);
// An app-move record set: an object holding a valid "UserData" at level 1 or above (the
// other records are kept as sent).
bool isRecordSet(const Json::Value& data);
// {"resNames": [text, ...]} with a bounded number of names.
bool isFileRequest(const Json::Value& msg, std::size_t maxNames);

}  // namespace MessageCheck
