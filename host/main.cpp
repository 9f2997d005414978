// The desktop host of the game: reads the command line, prepares the environment the game
// expects and runs the frame loop.
#include <cstdio>
#include <memory>
#include <optional>

#include "base/AppConfig.h"
#include "engine/render/AppWindow.h"
#include "host/DataDirLock.h"
#include "host/DefineCommand.h"
#include "host/DesktopHost.h"
#include "host/HostEnvironment.h"
#include "host/HostOptions.h"
#include "host/HostPaths.h"
#include "host/InputScript.h"
#include "host/MallocPolicy.h"
#include "host/ResourceRoot.h"
#include "host/ScriptRunner.h"
#include "host/StoreDumpCommand.h"
#include "host/WindowLoop.h"

namespace {

// Exit code of a run that cannot start as asked (bad options, no display, no home folder).
constexpr int kUsageError = 2;

int refuse(const std::string& error) {
    std::fprintf(stderr, "wordloom: %s\n", error.c_str());
    return kUsageError;
}

// The version is the packaged settings' version name, the one the game reports.
int printVersion(const char* argv0) {
    const std::string root = ResourceRoot::locate(argv0);
    if (!AppConfig::loadSettings(root + "/" + ResourceRoot::kSettingsFile)) {
        std::fprintf(stderr, "wordloom: cannot read the settings under %s\n", root.c_str());
        return 1;
    }
    std::printf("wordloom %s\n", AppConfig::VERSION_NAME.c_str());
    return 0;
}

// Only a windowed run opens the window plug-in (and with it SDL and the graphics driver).
bool displayAvailable(std::string& error) {
    const std::unique_ptr<eg::AppWindow> probe = eg::AppWindow::create();
    if (!probe) {
        error = "the window library cannot be loaded";
        return false;
    }
    return probe->displayAvailable(error);
}

}  // namespace

int main(int argc, char** argv) {
    MallocPolicy::apply();
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(argc, argv, options, error)) {
        return refuse(error);
    }
    if (options.help) {
        std::fputs(HostOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        return printVersion(argv[0]);
    }
    if (!options.define.empty()) {
        return DefineCommand::run(options.define, argv[0]);
    }
    HostPaths paths;
    if (!HostPaths::resolve(options.dataDir, paths, error)) {
        return refuse(error);
    }
    if (options.dumpStore) {
        return StoreDumpCommand::run(options, paths, argv[0]);
    }
    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        InputScript steps;
        if (!InputScript::load(options.script, steps, error)) {
            return refuse(error);
        }
        script.emplace(std::move(steps));
    }
    if (!options.headless && !displayAvailable(error)) {
        return refuse(error + "; to run without a window, add --headless");
    }
    // One game per data directory: a second one would lose the first one's saves.
    DataDirLock lock;
    if (!lock.acquire(paths.data, error)) {
        return refuse(error);
    }
    if (!HostEnvironment::prepare(options, paths, argv[0])) {
        return 1;
    }
    // What the phone would offer (store, ads, notifications, browser, player id), in place
    // before the game launches and until it is gone.
    DesktopHost host(DesktopHost::optionsFor(options, paths));
    host.start();
    WindowLoop loop(options, paths, std::move(script));
    return loop.run();
}
