#include "host/HostEnvironment.h"

#include <cstdlib>

#include "base/AppConfig.h"
#include "base/Logger.h"
#include "base/QXClock.h"
#include "common/LogLogic.h"
#include "engine/core/Diag.h"
#include "engine/services/Files.h"
#include "engine/services/RewardedAds.h"
#include "engine/services/Sound.h"
#include "host/ResourceRoot.h"
#include "host/SimulatedAds.h"

bool HostEnvironment::prepare(const HostOptions& options, const char* argv0) {
    LogLogic::shared().setConsoleLevel(options.logLevel);
    eg::Diag::setSink([](int level, const std::string& message) {
        LogLogic::shared().log(level, "engine", message);
    });
    Logger log("host");

    const std::string dataDir = options.resolvedDataDir();
    if (!eg::Files::instance().setWritablePath(dataDir)) {
        log.error("cannot create the data directory %s", dataDir.c_str());
        return false;
    }
    LogLogic::shared().setLogFile(eg::Files::instance().writablePath() + "wordloom.log");

    const std::string root = ResourceRoot::locate(argv0);
    eg::Files::instance().setResourceRoot(root);
    log.info("resource root %s, data directory %s", root.c_str(), dataDir.c_str());
    if (!AppConfig::loadSettings(root + "/settings.json")) {
        return false;
    }
    if (!options.server.empty()) {
        AppConfig::overrideSetting("serverUrl", options.server);
    }
    if (options.now) {
        QXClock::setFixed(*options.now);
    }
    if (options.seed) {
        srand48(static_cast<long>(*options.seed));
        std::srand(static_cast<unsigned>(*options.seed));
    }

    eg::Sound::start(options.headless ? eg::Sound::Backend::Silent : eg::Sound::Backend::Speaker);
    if (options.mute) {
        eg::Sound::instance().setMusicVolume(0);
        eg::Sound::instance().setEffectsVolume(0);
    }
    eg::RewardedAds::install(SimulatedAds::onStage());
    log.info("wordloom %s starting", AppConfig::VERSION_NAME.c_str());
    return true;
}
