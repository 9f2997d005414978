#pragma once

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>

#include "libOrvSDK/core/OrvEventListener.h"

// Checks the server for a newer version of the game. So far it only takes in the version
// records the server sends (with a −501 "too old" answer); the daily check and the update
// prompts are not written yet.
class VersionUpdateLogic : public OrvEventListener {
public:
    // The server's version record; a member missing from the record is empty, 0 or false.
    struct VersionInfo {
        std::string updateUrl;
        int forceUpdateVersion = 0;
        std::string forceTip;
        int suggestUpdateVersion = 0;
        std::string suggestTip;
        bool isAppUpdate = false;
        bool isAppForceUpdate = false;
    };

    static std::shared_ptr<VersionUpdateLogic> create();

    void check();
    void registerEvents();
    void unRegisterEvents();

    // Takes in a version record; a record with a member of the wrong type is ignored (logged).
    void processVersionInfo(const Json::Value& record);
    // The last record taken in, if any.
    const std::optional<VersionInfo>& getVersionInfo() const { return versionInfo_; }

    // The one-time reward for moving to the replacement app ("appUpdateReward"), and paying it.
    int getAppUpdateRewardCash() const;
    void collectAppUpdateRewardCash();

    // The record's members, or nothing when one has the wrong type.
    static std::optional<VersionInfo> parseVersionInfo(const Json::Value& record);

private:
    std::optional<VersionInfo> versionInfo_;
};
