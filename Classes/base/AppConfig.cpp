/*
 * Reads the settings file once into a JSON object and copies the keys and version into static
 * fields for direct use. loadSettings checks everything first and assigns only at the end; setting
 * and overrideSetting then work on the JSON object alone.
 */
#include "base/AppConfig.h"

#include <json/json.h>

#include <fstream>

#include "base/Logger.h"
#include "engine/core/JsonText.h"

std::string AppConfig::SECURITY_DEFAULT_KEY;
std::string AppConfig::SECURITY_STORAGE_KEY;
std::string AppConfig::SECURITY_TABLE_KEY;
std::string AppConfig::SECURITY_NETWORK_KEY;
std::string AppConfig::VERSION_NAME;
int AppConfig::VERSION_CODE = 0;

namespace {

// Starts as an empty object, so look-ups by name work before any file has been read.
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
    // One byte more than the cap tells a file at the cap from a longer one.
    std::string text(MAX_SETTINGS_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer leaves the stream in a failed state, so the byte count
    // decides, not the stream. A 300-byte file shrinks the text from 65537 bytes to 300.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MAX_SETTINGS_BYTES) {
        logger().error("settings file %s is larger than %zu bytes", path.c_str(),
                       MAX_SETTINGS_BYTES);
        return false;
    }
    Json::Value root;
    if (!eg::JsonText::parse(text, root) || !root.isObject()) {
        logger().error("settings file %s is not a JSON object", path.c_str());
        return false;
    }
    for (const char* key : {"securityDefaultKey", "securityStorageKey", "securityTableKey",
                            "securityNetworkKey", "versionName"}) {
        // A missing key yields a null value, which is not a string, so absent and wrongly typed
        // entries are refused alike.
        if (!root[key].isString()) {
            logger().error("settings file %s: \"%s\" must be text", path.c_str(), key);
            return false;
        }
    }
    // An empty storage key would encipher the player's records under the default key.
    if (root["securityStorageKey"].asString().empty()) {
        logger().error("settings file %s: \"securityStorageKey\" must not be empty", path.c_str());
        return false;
    }
    if (!root["versionCode"].isInt()) {
        logger().error("settings file %s: \"versionCode\" must be an integer", path.c_str());
        return false;
    }
    // Reached only once every check has passed, so a bad file changes nothing. The whole object is
    // replaced, which discards earlier overrides: call overrideSetting after loadSettings.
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

// Changes only what setting() returns. The static fields keep the values copied at load, so
// overriding "versionName" leaves VERSION_NAME as it was.
void AppConfig::overrideSetting(const std::string& name, const std::string& value) {
    settings()[name] = value;
}
