/*
 * Checks the types of request members against small schema tables. matches() applies a table and
 * lets absent members pass, so its callers add their own demands for presence and range.
 * Conversions such as asInt() come after the check that makes them valid.
 */
#include "server/MessageCheck.h"

#include <array>
#include <utility>

namespace {

using Check = bool (Json::Value::*)() const;

// In bytes, not characters, since it is compared with std::string::size().
constexpr std::size_t kMaxIdLength = 128;

// Members of one schema and the type each must have when present.
using Schema = std::vector<std::pair<const char*, Check>>;

bool matches(const Json::Value& value, const Schema& schema) {
    if (!value.isObject()) {
        return false;
    }
    for (const auto& [name, check] : schema) {
        if (value.isMember(name) && !(value[name].*check)()) {
            return false;
        }
    }
    return true;
}

const Schema& userDataSchema() {
    static const Schema schema = {
        {"level", &Json::Value::isInt},           {"cash", &Json::Value::isInt},
        {"isRated", &Json::Value::isBool},        {"isBought", &Json::Value::isBool},
        {"isDonated", &Json::Value::isBool},      {"extraWordAchieveTime", &Json::Value::isInt},
        {"extraWordCurNum", &Json::Value::isInt},
    };
    return schema;
}

bool isUserData(const Json::Value& value) {
    // "level" is the one required member: {"level": 3} passes, {"cash": 5} does not, and neither
    // does {"level": 3, "cash": "5"}.
    return matches(value, userDataSchema()) && value["level"].isInt();
}

const std::array<const char*, 6> kLogKeys = {"A_CashLog", "A_Level",  "A_Hint",
                                             "A_DCLevel", "A_DCHint", "A_IAdAttribution"};

}  // namespace

bool MessageCheck::isInfo(const Json::Value& info) {
    static const Schema schema = {
        {"uuid", &Json::Value::isString},        {"platform", &Json::Value::isString},
        {"iapPlatform", &Json::Value::isString}, {"version", &Json::Value::isInt},
        {"apiVersion", &Json::Value::isInt},
    };
    if (!matches(info, schema)) {
        return false;
    }
    // matches() accepts absent members, so a second pass demands each one.
    for (const auto& [name, check] : schema) {
        if (!info.isMember(name)) {
            return false;
        }
    }
    const std::string uuid = info["uuid"].asString();
    return !uuid.empty() && uuid.size() <= kMaxIdLength;
}

bool MessageCheck::isLogKey(const std::string& key) {
    for (const char* log : kLogKeys) {
        if (key == log) {
            return true;
        }
    }
    return false;
}

bool MessageCheck::isSaveKey(const std::string& key) {
    return key == "UserData" || isLogKey(key);
}

bool MessageCheck::isSaveValue(const std::string& key, const Json::Value& value) {
    // Any key but "UserData" is treated as a log, so isSaveKey() must have accepted the key first.
    // A log's members are not looked at.
    return key == "UserData" ? isUserData(value) : value.isObject();
}

// Stricter than a save: level 0 passes isUserData() but is refused here.
bool MessageCheck::isRecordSet(const Json::Value& data) {
    // A set without a player in it would make the new app start from nothing.
    return data.isObject() && isUserData(data["UserData"]) &&
           data["UserData"]["level"].asInt() >= 1;
}

bool MessageCheck::isFileRequest(const Json::Value& msg, std::size_t maxNames) {
    // An empty list passes, and exactly `maxNames` names are still allowed.
    if (!msg.isObject() || !msg["resNames"].isArray() || msg["resNames"].size() > maxNames) {
        return false;
    }
    for (const Json::Value& name : msg["resNames"]) {
        if (!name.isString()) {
            return false;
        }
    }
    return true;
}
