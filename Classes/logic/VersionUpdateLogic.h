#pragma once

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>

#include "libOrvSDK/core/OrvEventListener.h"

// Keeps the installed game in step with the versions the server still welcomes. Once a local
// day it asks the server for its version record and invites (or obliges) an old version to
// update. When the game is being replaced by a new app, it offers to move the player's records
// through the server; the new app fetches them on its very first launch, restores them and
// rewards the move.
class VersionUpdateLogic : public OrvEventListener,
                           public std::enable_shared_from_this<VersionUpdateLogic> {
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

    static constexpr const char* FORCE_UPDATE_FILE = "ccbs/version_force_update_layer.ccbi";
    static constexpr const char* SUGGEST_UPDATE_FILE = "ccbs/version_suggest_update_layer.ccbi";
    static constexpr const char* APP_FORCE_UPDATE_FILE = "ccbs/app_force_update_layer.ccbi";
    static constexpr const char* APP_SUGGEST_UPDATE_FILE = "ccbs/app_suggest_update_layer.ccbi";
    static constexpr const char* APP_SYNC_FAIL_FILE = "ccbs/app_sync_fail_layer.ccbi";

    static std::shared_ptr<VersionUpdateLogic> create();

    // Fetches the version record unless that was done earlier on the same local day.
    void check();
    // Asks the server for its version record; errors are silent.
    void fetch();
    void registerEvents();
    void unRegisterEvents();

    // Takes in a version record and opens the prompt it calls for; a record with a member of
    // the wrong type is ignored (logged).
    void processVersionInfo(const Json::Value& record);
    // The last record taken in, if any.
    const std::optional<VersionInfo>& getVersionInfo() const { return versionInfo_; }

    // The update prompt for the installed version.
    void showUpdateLayerIfNeed();
    // The prompt to move to the replacement app.
    void showAppUpdateLayerIfNeed();
    // Sends the player to the record's update address.
    void updateVersion();
    // Hands every player record to the server for the replacement app.
    void uploadData();
    // Asks the server for records an earlier app left for this player.
    void downloadData();

    int getAppUpdateRewardCash() const;
    // The text of the app-move prompts, with the reward.
    std::string getAppUpdateContent() const;
    void collectAppUpdateRewardCash();

    // The record's members, or nothing when one has the wrong type.
    static std::optional<VersionInfo> parseVersionInfo(const Json::Value& record);
    // The update prompt's scene file for version code `versionCode`; empty for none.
    static std::string updatePromptFile(int versionCode, const VersionInfo& info);
    // The app-move prompt's scene file for a player at `level`; empty for none.
    static std::string appMovePromptFile(const VersionInfo& info, int level, int minLevel);
    // An answer to the download holds a player worth restoring: an object whose "UserData"
    // is an object with an int "level" of at least 1. Anything less would wipe the new player.
    static bool isTransferredPlayer(const Json::Value& records);

private:
    void restore(const Json::Value& records);

    std::optional<VersionInfo> versionInfo_;
};
