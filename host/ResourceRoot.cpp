/*
 * Derives the resource root from the executable's path, trying the build tree before the install.
 */
#include "host/ResourceRoot.h"

#include <filesystem>

std::string ResourceRoot::locate(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        exe = fs::absolute(argv0, ec);
    }
    const fs::path prefix = exe.parent_path().parent_path();
    const fs::path buildTree = prefix / "Resources";
    const fs::path installed = prefix / "share" / "wordloom";
    // With the settings file in neither place, the build tree's path is still returned.
    if (!fs::exists(buildTree / kSettingsFile, ec) && fs::exists(installed / kSettingsFile, ec)) {
        return installed.string();
    }
    return buildTree.string();
}
