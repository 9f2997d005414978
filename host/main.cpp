// The desktop host of the game: reads the command line, prepares the environment the game
// expects and runs the frame loop.
#include <cstdio>
#include <optional>

#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "host/DataDirLock.h"
#include "host/DesktopHost.h"
#include "host/HostEnvironment.h"
#include "host/HostOptions.h"
#include "host/InputScript.h"
#include "host/ScriptRunner.h"
#include "host/StoreDumpCommand.h"
#include "host/WindowLoop.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "wordloom: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options.dumpStore) {
        return StoreDumpCommand::run(options, argv[0]);
    }
    // One game per data directory: a second one would lose the first one's saves.
    DataDirLock lock;
    if (!lock.acquire(options.resolvedDataDir(), error)) {
        std::fprintf(stderr, "wordloom: %s\n", error.c_str());
        return 2;
    }
    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        InputScript steps;
        if (!InputScript::load(options.script, steps, error)) {
            std::fprintf(stderr, "wordloom: %s\n", error.c_str());
            return 2;
        }
        script.emplace(std::move(steps));
    }
    if (!HostEnvironment::prepare(options, argv[0])) {
        return 1;
    }
    // What the phone would offer (store, ads, notifications, browser, player id), in place
    // before the game launches and until it is gone.
    DesktopHost host(DesktopHost::optionsFor(options));
    host.start();
    WindowLoop loop(options, std::move(script));
    const int status = loop.run();
    // A clean exit leaves the store without a pending write-ahead log.
    CommonLogic::getInstance()->getLocalStorageLogic()->checkpointBeforeExit();
    return status;
}
