#include "base/AppConfig.h"

#include <json/json.h>

#include <fstream>

#include "base/Logger.h"

std::string AppConfig::SECURITY_DEFAULT_KEY;
std::string AppConfig::SECURITY_STORAGE_KEY;
std::string AppConfig::SECURITY_TABLE_KEY;
std::string AppConfig::SECURITY_NETWORK_KEY;
std::string AppConfig::VERSION_NAME;
int AppConfig::VERSION_CODE = 0;

namespace {

Json::Value& settings() {
    static Json::Value value(Json::objectValue);
    return value;
}

const Logger& logger() {
    static const Logger instance("AppConfig");
    return instance;
}

}  // namespace

bool AppConfig::loadSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logger().error("cannot read settings file %s", path.c_str());
        return false;
    }
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) {
        logger().error("settings file %s is not a JSON object", path.c_str());
        return false;
    }
    for (const char* key : {"securityDefaultKey", "securityStorageKey", "securityTableKey",
                            "securityNetworkKey", "versionName"}) {
        if (!root[key].isString()) {
            logger().error("settings file %s: \"%s\" must be text", path.c_str(), key);
            return false;
        }
    }
    if (!root["versionCode"].isInt()) {
        logger().error("settings file %s: \"versionCode\" must be an integer", path.c_str());
        return false;
    }
    settings() = root;
    SECURITY_DEFAULT_KEY = root["securityDefaultKey"].asString();
    SECURITY_STORAGE_KEY = root["securityStorageKey"].asString();
    SECURITY_TABLE_KEY = root["securityTableKey"].asString();
    SECURITY_NETWORK_KEY = root["securityNetworkKey"].asString();
    VERSION_NAME = root["versionName"].asString();
    VERSION_CODE = root["versionCode"].asInt();
    return true;
}

std::string AppConfig::setting(const std::string& name) {
    const Json::Value& value = settings()[name];
    return value.isString() ? value.asString() : std::string();
}

void AppConfig::overrideSetting(const std::string& name, const std::string& value) {
    settings()[name] = value;
}
