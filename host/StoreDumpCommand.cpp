/*
 * Points the file service at the resource root, loads the settings, then turns the data directory
 * into one JSON string and prints it.
 */
#include "host/StoreDumpCommand.h"

#include <cstdio>

#include "base/AppConfig.h"
#include "common/LogLogic.h"
#include "engine/services/Files.h"
#include "host/ResourceRoot.h"
#include "store/StoreDump.h"

int StoreDumpCommand::run(const HostOptions& options, const HostPaths& paths, const char* argv0) {
    // Standard output carries the JSON alone; the game's logs stay on standard error.
    LogLogic::shared().setConsoleLevel(options.logLevel);
    const std::string root = ResourceRoot::locate(argv0);
    eg::Files::instance().setResourceRoot(root);
    if (!AppConfig::loadSettings(root + "/" + ResourceRoot::kSettingsFile)) {
        std::fprintf(stderr, "wordloom: cannot read the settings under %s\n", root.c_str());
        return 1;
    }
    std::string json;
    std::string error;
    // The JSON is gathered in memory first, so a failed dump puts no partial JSON on standard
    // output, only a reason on standard error.
    if (!StoreDump::dumpDataDirectory(paths.data, json, error)) {
        std::fprintf(stderr, "wordloom: %s\n", error.c_str());
        return 1;
    }
    std::fputs(json.c_str(), stdout);
    return 0;
}
