/*
 * Sets up the process-wide services in the order they depend on each other, before the game
 * launches. Logging comes first so that later steps can report, then the directories, the settings
 * and what the command line overrides, and last sound and ads. A failed data directory or settings
 * file stops the sequence at once, leaving the earlier steps in effect.
 */
#include "host/HostEnvironment.h"

#include <cstdlib>

#include "audio/QXAudioManager.h"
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

bool HostEnvironment::prepare(const HostOptions& options, const HostPaths& paths,
                              const char* argv0) {
    LogLogic::shared().setConsoleLevel(options.logLevel);
    eg::Diag::setSink([](int level, const std::string& message) {
        LogLogic::shared().log(level, "engine", message);
    });
    Logger log("host");

    LogLogic::shared().setLogFile(paths.state + "/" + kLogFileName);
    if (!eg::Files::instance().setWritablePath(paths.data)) {
        log.error("cannot create the data directory %s", paths.data.c_str());
        return false;
    }

    const std::string root = ResourceRoot::locate(argv0);
    eg::Files::instance().setResourceRoot(root);
    log.info("resource root %s, data directory %s, logs in %s", root.c_str(), paths.data.c_str(),
             paths.state.c_str());
    if (!AppConfig::loadSettings(root + "/" + ResourceRoot::kSettingsFile)) {
        return false;
    }
    // Follows the loading of the settings, so the command line has the last word.
    if (!options.server.empty()) {
        AppConfig::overrideSetting("serverUrl", options.server);
    }
    if (options.now) {
        QXClock::setFixed(*options.now);
    }
    if (options.seed) {
        // The two C generators keep separate states, so a reproducible run has to seed both. The
        // casts may drop high bits: with a 32-bit unsigned, 4294967297 seeds `rand` with 1.
        srand48(static_cast<long>(*options.seed));
        std::srand(static_cast<unsigned>(*options.seed));
    }

    eg::Sound::start(options.headless ? eg::Sound::Backend::Silent : eg::Sound::Backend::Speaker);
    QXAudioManager::setSessionMuted(options.mute);
    eg::RewardedAds::install(SimulatedAds::onStage());
    log.info("wordloom %s starting", AppConfig::VERSION_NAME.c_str());
    return true;
}
