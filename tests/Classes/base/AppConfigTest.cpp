/*
 * Loads settings files, good and bad, into the static fields of AppConfig. The shipped file must
 * fill every key, and a refused file must leave the values of the last good load in place. The
 * second test therefore loads the shipped file first and compares one key after each failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/AppConfig.h"

namespace {

std::string writeSettings(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / name;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is returned. A second call with the same name overwrites the file.
    std::ofstream(path) << text;
    return path.string();
}

}  // namespace

TEST(AppConfig, ShippedSettingsFileProvidesEveryKey) {
    ASSERT_TRUE(AppConfig::loadSettings(std::string(WORDLOOM_RESOURCE_DIR) + "/settings.json"));
    // This key has a fixed length of 16 bytes; the others only have to be non-empty.
    EXPECT_EQ(AppConfig::SECURITY_DEFAULT_KEY.size(), 16u);
    EXPECT_FALSE(AppConfig::SECURITY_STORAGE_KEY.empty());
    EXPECT_FALSE(AppConfig::SECURITY_TABLE_KEY.empty());
    EXPECT_FALSE(AppConfig::SECURITY_NETWORK_KEY.empty());
    EXPECT_GE(AppConfig::VERSION_CODE, 1);
}

TEST(AppConfig, BadFilesAreRefusedAndLeaveTheSettingsUnchanged) {
    ASSERT_TRUE(AppConfig::loadSettings(std::string(WORDLOOM_RESOURCE_DIR) + "/settings.json"));
    const std::string before = AppConfig::SECURITY_TABLE_KEY;
    // Nested 1001 arrays deep, to check that such input is refused and does not exhaust the stack.
    const std::string deep = std::string(1001, '[') + std::string(1001, ']');
    // The padding alone is as long as the limit; the text around it adds 11 bytes and puts the
    // file over.
    const std::string huge =
        "{\"pad\": \"" + std::string(AppConfig::MAX_SETTINGS_BYTES, 'x') + "\"}";
    // The last three are valid JSON objects with one wrong value each: an empty storage key, a
    // number where a text belongs, and a text where a number belongs.
    const std::string bad[] = {
        "{ not json",
        "[1, 2]",
        deep,
        huge,
        R"({"securityDefaultKey": "k", "securityStorageKey": "", "securityTableKey": "b",
            "securityNetworkKey": "c", "versionName": "1", "versionCode": 1})",
        R"({"securityDefaultKey": 5, "securityStorageKey": "a", "securityTableKey": "b",
            "securityNetworkKey": "c", "versionName": "1", "versionCode": 1})",
        R"({"securityDefaultKey": "k", "securityStorageKey": "a", "securityTableKey": "b",
            "securityNetworkKey": "c", "versionName": "1", "versionCode": "one"})",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(AppConfig::loadSettings(writeSettings("wordloom-bad-settings.json", text)))
            << text.substr(0, 80);
        // Checked after every file, so a load that stored some values before failing would be
        // noticed at the file that caused it.
        EXPECT_EQ(AppConfig::SECURITY_TABLE_KEY, before);
    }
    EXPECT_FALSE(AppConfig::loadSettings("/nonexistent/settings.json"));
}
