// Feeds arbitrary resource sets to the resource sync, as the server's files answer ("resFiles":
// name → content, listed with their true digests, as a server that means harm can list them)
// or, after a first byte with its low bit set, as a staged resource list left in the data
// folder. The set is checked, staged and switched in. Any crash or sanitizer report is a
// finding, and so is a file written outside the sync folder, or a set that was switched in
// whole but does not read back as the answer's files.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"
#include "base/AppConfig.h"
#include "common/CompactJson.h"
#include "engine/services/Files.h"
#include "libOrvSDK/core/OrvCrypto.h"
#include "system/ResSyncSystem.h"

namespace fs = std::filesystem;

namespace {

const std::string& writable() {
    static const std::string folder = [] {
        const std::string path = fuzz::quietSandbox() + "/writable";
        eg::Files::instance().setWritablePath(path);
        AppConfig::SECURITY_TABLE_KEY = "fuzz-table-key";
        return eg::Files::instance().writablePath();
    }();
    return folder;
}

std::string syncDir() {
    return writable() + ResSyncSystem::RES_SYNC_DIR + "/";
}

// Every regular file below the sandbox lies below the sync folder.
void expectOnlyInsideTheSyncFolder() {
    std::error_code failure;
    for (fs::recursive_directory_iterator entry(fuzz::quietSandbox(), failure), end;
         !failure && entry != end; entry.increment(failure)) {
        if (!entry->is_directory(failure) &&
            fs::path(entry->path()).lexically_normal().string().rfind(syncDir(), 0) != 0) {
            std::abort();
        }
    }
}

void stageAnswer(ResSyncSystem& sync, const Json::Value& answer) {
    const Json::Value& object = answer["resFiles"];
    if (!object.isObject()) {
        return;
    }
    ResSyncSystem::Files files;
    ResList list;
    std::vector<std::string> names;
    for (const std::string& name : object.getMemberNames()) {
        if (!object[name].isString()) {
            return;
        }
        files[name] = object[name].asString();
        list.add(name, OrvCrypto::CalcMD5(files[name]));
        names.push_back(name);
    }
    sync.onFinishDownloadServerRes(list, names, files);
    std::error_code failure;
    const bool staged = fs::exists(
        syncDir() + ResSyncSystem::RES_LIST_FILE + ResSyncSystem::NEW_FILE_SUFFIX, failure);
    if (!sync.switchToNewIfNeed() && staged) {
        std::abort();  // a staged set is switched in at the next chance
    }
    if (!staged || !fs::exists(syncDir() + ResSyncSystem::RES_LIST_FILE, failure)) {
        return;
    }
    // Switched in whole: the installed list and files are the answer's.
    if (!(sync.fetchLocalResList() == list)) {
        std::abort();
    }
    for (const auto& [name, content] : files) {
        if (eg::Files::instance().getStringFromFile(syncDir() + name) != content) {
            std::abort();
        }
    }
}

void switchStagedList(ResSyncSystem& sync, const std::string& text) {
    eg::Files::instance().writeStringToFile(
        text, syncDir() + ResSyncSystem::RES_LIST_FILE + ResSyncSystem::NEW_FILE_SUFFIX);
    sync.switchToNewIfNeed();
    sync.fetchLocalResList();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writable();
    if (size < 1 || size > fuzz::kMaxInputBytes) {
        return 0;
    }
    std::error_code failure;
    fs::remove_all(syncDir(), failure);
    fs::create_directories(syncDir(), failure);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto sync = ResSyncSystem::create();
    if (data[0] & 1) {
        switchStagedList(*sync, text);
    } else {
        Json::Value answer;
        if (CompactJson::parse(text, answer) && answer.isObject()) {
            stageAnswer(*sync, answer);
        }
    }
    expectOnlyInsideTheSyncFolder();
    return 0;
}
