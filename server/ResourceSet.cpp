/*
 * Walks a directory tree and turns each regular file with an acceptable name into a map entry
 * holding its bytes and their MD5. One unreadable file or a failed directory step discards the
 * whole load, so a caller gets a complete set or null.
 */
#include "server/ResourceSet.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ResourceName.h"
#include "libOrvSDK/core/OrvCrypto.h"
#include "server/ServerLog.h"

namespace fs = std::filesystem;

namespace {

bool readWhole(const fs::path& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    content = text.str();
    // An empty file still counts as read: inserting nothing sets the fail state on `text`, not on
    // `in`.
    return static_cast<bool>(in);
}

}  // namespace

std::shared_ptr<const ResourceSet> ResourceSet::load(const std::string& dir, std::string& error) {
    auto set = std::make_shared<ResourceSet>();
    if (dir.empty()) {
        return set;
    }
    std::error_code failure;
    fs::recursive_directory_iterator entries(dir, failure);
    for (; !failure && entries != fs::recursive_directory_iterator(); entries.increment(failure)) {
        if (!entries->is_regular_file()) {
            continue;
        }
        const std::string name = fs::relative(entries->path(), dir).generic_string();
        if (!ResourceName::isSafe(name)) {
            ServerLog::log(ServerLog::WARN, "resources: left out a file with a bad name");
            continue;
        }
        Resource resource;
        if (!readWhole(entries->path(), resource.content)) {
            error = "cannot read resource " + name;
            return nullptr;
        }
        resource.md5 = OrvCrypto::CalcMD5(resource.content);
        set->resources_.emplace(name, std::move(resource));
    }
    // A failed open or increment also ends the loop, so only this check tells it from a normal
    // finish.
    if (failure) {
        error = "cannot read the resource directory " + dir + ": " + failure.message();
        return nullptr;
    }
    return set;
}
