/*
 * Brings the sync folder in line with the server's resource list in two separate phases. The
 * download phase runs from downloadIfNeed() through two requests: the list is fetched and compared
 * with the installed one, then the changed files are fetched, checked and written beside the
 * installed ones under NEW_FILE_SUFFIX. The second phase, switchToNewIfNeed(), renames the staged
 * files over the installed ones and is left to the caller, so a download never replaces a file in
 * use. The two phases share only the folder: a staged list is the sign that a set is ready.
 */
#include "system/ResSyncSystem.h"

#include <filesystem>
#include <system_error>

#include "base/Logger.h"
#include "common/ResourceName.h"
#include "engine/services/Files.h"
#include "libOrvSDK/core/OrvCrypto.h"
#include "network/GameNetwork.h"
#include "network/NetworkError.h"
#include "table/CDataTable.h"

namespace fs = std::filesystem;

namespace {

const Logger& logger() {
    static const Logger instance("ResSyncSystem");
    return instance;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The length test has to come first: for a text shorter than `end` the unsigned subtraction
    // would wrap around to a huge position.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string readFile(const std::string& path) {
    std::error_code ignored;
    // A missing file or a folder reads as empty text, which callers treat like an empty file.
    if (!fs::is_regular_file(path, ignored)) {
        return std::string();
    }
    return eg::Files::instance().getStringFromFile(path);
}

// Whether every name of the list can be a file of the sync folder beside the others: each
// follows the resource name rule (which keeps the folder's own names out), and none is the
// folder of another ("a" and "a/b" cannot both be files). One name that does not fit rejects
// the set.
bool namesFit(const ResList& list) {
    const std::vector<std::string> names = list.getResNames();
    for (const std::string& name : names) {
        if (!ResourceName::isSafe(name)) {
            logger().error("server resource list rejected: unsafe resource name");
            return false;
        }
        // Tests each leading folder of the name: for "a/b/c" first "a", then "a/b".
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1)) {
            if (list.contains(name.substr(0, slash))) {
                logger().error("server resource list rejected: a resource is another's folder");
                return false;
            }
        }
    }
    return true;
}

// result["resFiles"] as name → text; false when it is not an object of texts.
bool readFiles(const Json::Value& result, ResSyncSystem::Files& files) {
    const Json::Value& object = result["resFiles"];
    if (!object.isObject()) {
        return false;
    }
    for (const std::string& name : object.getMemberNames()) {
        if (!object[name].isString()) {
            return false;
        }
        // On a later bad member `files` stays partly filled, so the caller has to discard it when
        // this returns false.
        files[name] = object[name].asString();
    }
    return true;
}

}  // namespace

std::shared_ptr<ResSyncSystem> ResSyncSystem::create() {
    return std::make_shared<ResSyncSystem>();
}

std::string ResSyncSystem::syncDir() {
    return eg::Files::instance().writablePath() + RES_SYNC_DIR + "/";
}

void ResSyncSystem::downloadIfNeed() {
    fetchServerResList();
}

void ResSyncSystem::fetchServerResList() {
    std::weak_ptr<ResSyncSystem> weak = weak_from_this();
    GameNetwork::getInstance()->fetchResList(
        Json::Value(), [weak](std::shared_ptr<NetworkError> error, const Json::Value& result) {
            const auto self = weak.lock();
            ResList serverList;
            // The answer may come after the system is gone; it is then dropped like a failed
            // request, without a log entry.
            if (error || !self) {
                return;
            }
            if (!serverList.parse(result["resList"])) {
                logger().error("fetchServerResList: resList is not an object of digests");
                return;
            }
            self->onFinishFetchServerResList(serverList);
        });
}

ResList ResSyncSystem::fetchLocalResList() const {
    ResList local;
    const std::string text = readFile(syncDir() + RES_LIST_FILE);
    // With no installed list, or one that does not parse, the result is empty, and the comparison
    // then asks for every resource the server lists. The test keeps a first run from logging a
    // parse error.
    if (!text.empty()) {
        local.parse(text);
    }
    return local;
}

void ResSyncSystem::onFinishFetchServerResList(const ResList& serverList) {
    if (!namesFit(serverList)) {
        return;
    }
    const ResList localList = fetchLocalResList();
    if (localList == serverList) {
        logger().info("ResSyncSystem The ResList equal, so no need to download");
        return;
    }
    // Only new and changed names are requested, but the full server list travels along, since it
    // is the one to be staged. If the server merely dropped a name, the difference is empty; the
    // request still goes out, and the new list is staged on its own.
    downloadServerRes(serverList, (serverList - localList).getResNames());
}

void ResSyncSystem::downloadServerRes(const ResList& serverList,
                                      const std::vector<std::string>& names) {
    Json::Value msg(Json::objectValue);
    msg["resNames"] = Json::Value(Json::arrayValue);
    for (const std::string& name : names) {
        msg["resNames"].append(name);
    }
    std::weak_ptr<ResSyncSystem> weak = weak_from_this();
    GameNetwork::getInstance()->fetchResFiles(
        msg,
        [weak, serverList, names](std::shared_ptr<NetworkError> error, const Json::Value& result) {
            const auto self = weak.lock();
            Files files;
            if (error || !self) {
                return;
            }
            if (!readFiles(result, files)) {
                logger().error("downloadServerRes: resFiles is not an object of texts");
                return;
            }
            self->onFinishDownloadServerRes(serverList, names, files);
        });
}

void ResSyncSystem::onFinishDownloadServerRes(const ResList& serverList,
                                              const std::vector<std::string>& names,
                                              const Files& files) {
    if (!checkDownload(serverList, names, files)) {
        return;
    }
    if (stage(serverList, files)) {
        logger().info("staged %zu downloaded resources", files.size());
    }
}

bool ResSyncSystem::checkDownload(const ResList& serverList, const std::vector<std::string>& names,
                                  const Files& files) const {
    // Checked again here because stage() builds its paths from names that passed this method.
    if (!namesFit(serverList)) {
        return false;
    }
    std::vector<std::string> downloaded;
    for (const auto& [name, content] : files) {
        downloaded.push_back(name);
    }
    // The answer must hold exactly the requested names, no more and no fewer. The vectors are
    // compared position by position: `names` comes sorted from ResList, so Files has to iterate in
    // name order as well.
    if (downloaded != names) {
        logger().error("onFinishDownloadServerRes downloadNames does not match downloadedNames");
        return false;
    }
    for (const auto& [name, content] : files) {
        if (!serverList.contains(name)) {
            logger().error("onFinishDownloadServerRes resList(%s) does not exist in name2Content",
                           name.c_str());
            return false;
        }
        // The digest covers the text as received, before isLoadableTable() deciphers it, so the
        // server has to compute it over the same form.
        if (OrvCrypto::CalcMD5(content) != serverList.md5Of(name)) {
            logger().error(
                "onFinishDownloadServerRes resList(%s)'s md5 does not equal in name2Content",
                name.c_str());
            return false;
        }
        if (!isLoadableTable(name, content)) {
            logger().error("onFinishDownloadServerRes table %s does not load", name.c_str());
            return false;
        }
    }
    return true;
}

// Tables are loaded in memory with the real loader first: a table that would not load at the
// next start is never staged.
bool ResSyncSystem::isLoadableTable(const std::string& name, const std::string& content) {
    // Only text files under "tables/" are tried: "tables/a.txt" is deciphered and loaded, whereas
    // "tables/a.json" or "images/a.txt" passes on its digest alone.
    if (name.rfind("tables/", 0) != 0 || !endsWith(name, ".txt")) {
        return true;
    }
    std::string plain;
    if (!CDataTable::DecipherFileText(content, plain)) {
        return false;
    }
    CDataTable table(name.c_str(), nullptr);
    return table.InitFromMemory(plain.data(), static_cast<int>(plain.size()));
}

// Leftovers of an older staged set go first; the list is written last and only after every
// file was written, so its presence always marks a complete set.
bool ResSyncSystem::stage(const ResList& serverList, const Files& files) const {
    removeStagedFiles();
    const eg::Files& io = eg::Files::instance();
    for (const auto& [name, content] : files) {
        if (!io.writeStringToFile(content, syncDir() + name + NEW_FILE_SUFFIX)) {
            logger().error("cannot stage %s; the download is dropped", name.c_str());
            // Takes back the files already written; the list has not been staged yet, so a cut-off
            // at this point does not look like a finished set either.
            removeStagedFiles();
            return false;
        }
    }
    const std::string list = syncDir() + RES_LIST_FILE + NEW_FILE_SUFFIX;
    if (!io.writeStringToFile(serverList.toString(), list)) {
        logger().error("cannot stage the resource list; the download is dropped");
        removeStagedFiles();
        return false;
    }
    return true;
}

void ResSyncSystem::removeStagedFiles() {
    std::error_code failure;
    std::vector<fs::path> staged;
    // A missing sync folder sets `failure`, and the loop ends before its first step. Paths are
    // collected first and removed afterwards, because deleting entries during a directory walk
    // leaves it open what the iterator sees next.
    for (fs::recursive_directory_iterator entry(syncDir(), failure), end; !failure && entry != end;
         entry.increment(failure)) {
        // The staged list carries the same suffix and is removed along with the files.
        if (entry->is_regular_file() && endsWith(entry->path().string(), NEW_FILE_SUFFIX)) {
            staged.push_back(entry->path());
        }
    }
    for (const fs::path& path : staged) {
        fs::remove(path, failure);
    }
}

bool ResSyncSystem::stagedFilesMatch(const ResList& staged) const {
    if (!namesFit(staged)) {
        return false;
    }
    for (const std::string& name : staged.getResNames()) {
        const std::string path = syncDir() + name + NEW_FILE_SUFFIX;
        std::error_code ignored;
        // A listed name without a staged copy is fine: the list names the whole set, but only
        // changed resources were downloaded. If just b of a, b and c changed, only b has a copy to
        // verify. The files are read again because they may have changed on disk since they were
        // staged.
        if (fs::exists(path, ignored) && OrvCrypto::CalcMD5(readFile(path)) != staged.md5Of(name)) {
            return false;
        }
    }
    return true;
}

bool ResSyncSystem::switchToNewIfNeed() {
    const std::string list = syncDir() + RES_LIST_FILE;
    const std::string stagedList = list + NEW_FILE_SUFFIX;
    std::error_code failure;
    // Without a staged list there is no complete set, so loose staged files from a broken download
    // are ignored. The return value tells the caller whether the installed set may have changed.
    if (!fs::exists(stagedList, failure)) {
        return false;
    }
    ResList staged;
    staged.parse(readFile(stagedList));
    // The whole set is verified before the first rename, so a damaged file is found while the
    // installed files are still untouched.
    if (!stagedFilesMatch(staged)) {
        logger().error("switchToNewIfNeed: a staged file does not match its digest; set dropped");
        removeStagedFiles();
        return false;
    }
    bool switched = false;
    for (const std::string& name : staged.getResNames()) {
        const std::string path = syncDir() + name;
        // No staged copy means the resource was unchanged, or was already renamed by an earlier
        // switch that was interrupted; such a switch continues here with the files that are left.
        if (!fs::exists(path + NEW_FILE_SUFFIX, failure)) {
            continue;
        }
        fs::rename(path + NEW_FILE_SUFFIX, path, failure);
        if (failure) {
            logger().error("switchToNewIfNeed rename should succ: %s; switch abandoned",
                           name.c_str());
            // The installed list no longer describes the files: the next check fetches all.
            fs::remove(list, failure);
            removeStagedFiles();
            // True if at least one file was replaced before the failure, so the caller learns that
            // the folder now holds a mix.
            return switched;
        }
        switched = true;
    }
    // The list moves last: until then its staged copy remains, and an interrupted switch is picked
    // up by the next call. If this rename itself fails, the next call finds no files left to move
    // and tries only the list again.
    fs::rename(stagedList, list, failure);
    if (failure) {
        logger().error("switchToNewIfNeed: cannot install the resource list");
    }
    return true;
}
