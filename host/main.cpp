// The desktop host of the game: reads the command line, prepares the writable directory and
// the log, and runs the game.
#include <cstdio>
#include <cstring>

#include "base/AppConfig.h"
#include "base/Logger.h"
#include "common/LogLogic.h"
#include "engine/core/Diag.h"
#include "host/ResourceRoot.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: wordloom [--help]");
            return 0;
        }
    }
    eg::Diag::setSink([](int level, const std::string& message) {
        LogLogic::shared().log(level, "engine", message);
    });
    Logger log("host");
    std::string root = ResourceRoot::locate(argv[0]);
    log.info("resource root %s", root.c_str());
    if (!AppConfig::loadSettings(root + "/settings.json")) {
        return 1;
    }
    log.info("wordloom %s starting", AppConfig::VERSION_NAME.c_str());
    log.info("wordloom exiting");
    return 0;
}
