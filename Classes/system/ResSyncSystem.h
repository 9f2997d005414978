#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/ResourceName.h"
#include "system/ResList.h"

// Replaces the game's data files with newer ones from its server without a new release. It
// compares the server's resource list with the installed one, downloads what differs, checks
// every file (safe name, digest, and for a table that it loads) before it writes any, and
// stages the set under ".new" names with the list written last. The staged set is switched in
// only at a safe moment (start, return to the foreground), so a session never mixes old and
// new data. All state lives in the files under the sync folder of the writable directory.
class ResSyncSystem : public std::enable_shared_from_this<ResSyncSystem> {
public:
    static constexpr const char* RES_SYNC_DIR = "dynamic";
    static constexpr const char* RES_LIST_FILE = ResourceName::LIST_FILE;
    static constexpr const char* NEW_FILE_SUFFIX = ResourceName::STAGED_SUFFIX;

    using Files = std::map<std::string, std::string>;  // name → content

    static std::shared_ptr<ResSyncSystem> create();

    // Switches in a completely staged set; true when installed files changed.
    bool switchToNewIfNeed();
    // Starts a check against the server (same as fetchServerResList).
    void downloadIfNeed();

    void fetchServerResList();
    ResList fetchLocalResList() const;
    void onFinishFetchServerResList(const ResList& serverList);
    void downloadServerRes(const ResList& serverList, const std::vector<std::string>& names);
    void onFinishDownloadServerRes(const ResList& serverList, const std::vector<std::string>& names,
                                   const Files& files);

private:
    // The sync folder's full path, with a trailing "/".
    static std::string syncDir();
    static bool isLoadableTable(const std::string& name, const std::string& content);
    bool checkDownload(const ResList& serverList, const std::vector<std::string>& names,
                       const Files& files) const;
    bool stage(const ResList& serverList, const Files& files) const;
    bool stagedFilesMatch(const ResList& staged) const;
    static void removeStagedFiles();
};
