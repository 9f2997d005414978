/*
 * Turns the command line into one run of the program, a dump or a server, and maps the outcome to
 * an exit status. Serving builds its parts in dependency order: signal mask, key and version
 * record, storage, service, first resource set, listening socket, signal thread. Any failure on
 * the way logs a message and ends the run with 1. Later parts hold references to earlier ones, so
 * their order of declaration is also their order of safe destruction.
 */
#include "server/ServerApp.h"

#include <signal.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "common/CompactJson.h"
#include "server/GameServer.h"
#include "server/ServerLog.h"

namespace {

bool readJsonObject(const std::string& path, Json::Value& value) {
    std::ifstream in(path, std::ios::binary);
    Json::CharReaderBuilder builder;
    std::string errors;
    // The reader throws for some faults (nesting beyond its limit): those are refusals too.
    try {
        // Testing `in` first makes a missing file a plain refusal. `value` may already be changed
        // when this returns false, so callers must not use it then.
        return in && Json::parseFromStream(builder, in, &value, &errors) && value.isObject();
    } catch (const std::exception&) {
        return false;
    }
}

// The network key from the game's settings file; never logged.
bool readNetworkKey(const std::string& path, std::string& key) {
    Json::Value settings;
    // The object check comes first because looking up a member by name is valid only on an object
    // or null; a missing key yields null, which is not a string.
    if (!readJsonObject(path, settings) || !settings["securityNetworkKey"].isString()) {
        ServerLog::log(ServerLog::ERROR, "no network key in the settings file %s", path.c_str());
        return false;
    }
    key = settings["securityNetworkKey"].asString();
    return true;
}

std::unique_ptr<Storage> openStorage(const ServerOptions& options) {
    const std::string dataDir = ServerOptions::defaultDataDir();
    // Only the default database file lives in the data directory, so only then is it created. The
    // condition must match the one in ServerOptions::databaseUrl. A failure here is ignored
    // because opening the file then fails with its own message.
    if (options.db.empty() || options.db == "sqlite:") {
        std::error_code ignored;
        std::filesystem::create_directories(dataDir, ignored);
    }
    std::string error;
    std::unique_ptr<Storage> storage = Storage::open(options.databaseUrl(dataDir), error);
    if (!storage) {
        ServerLog::log(ServerLog::ERROR, "%s", error.c_str());
    }
    return storage;
}

// A failed load returns before the service is touched. At start-up that ends the program; on
// SIGHUP the result is dropped and the service keeps the set it had.
bool publish(GameService& service, const std::string& dir) {
    std::string error;
    auto set = ResourceSet::load(dir, error);
    if (!set) {
        ServerLog::log(ServerLog::ERROR, "resources not published: %s", error.c_str());
        return false;
    }
    ServerLog::log(ServerLog::INFO, "published %zu resources", set->resources().size());
    service.publish(std::move(set));
    return true;
}

// Waits for the signals the main thread blocked: SIGHUP publishes, SIGINT/SIGTERM stop.
void handleSignals(GameServer& server, GameService& service, const std::string& resources,
                   const sigset_t& signals) {
    for (;;) {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0) {
            continue;
        }
        if (signal == SIGHUP) {
            publish(service, resources);
            continue;
        }
        ServerLog::log(ServerLog::INFO, "stopping");
        server.stop();
        return;
    }
}

}  // namespace

// Exit status 2 means a bad command line, 1 a failure while running, 0 success or help.
int ServerApp::main(int argc, const char* const* argv) {
    ServerOptions options;
    std::string error;
    if (!ServerOptions::parse(argc, argv, options, error)) {
        std::cerr << "wordloom-server: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << ServerOptions::usage();
        return 0;
    }
    ServerLog::setLevel(options.logLevel);
    return options.dumpPlayer ? dump(options) : serve(options);
}

int ServerApp::dump(const ServerOptions& options) {
    const std::unique_ptr<Storage> storage = openStorage(options);
    if (!storage) {
        return 1;
    }
    const Json::Value dump = GameService::dump(*storage, *options.dumpPlayer);
    if (dump.isNull()) {
        return 1;
    }
    // Log lines go to standard error, so standard output carries nothing but the JSON.
    std::cout << CompactJson::write(dump);
    return 0;
}

int ServerApp::serve(const ServerOptions& options) {
    // Blocked first, so every thread started from now on (storage, requests) leaves them to
    // the signal thread.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::string key;
    Json::Value versionRecord = GameService::defaultVersionRecord();
    if (!readNetworkKey(options.settings.empty() ? WORDLOOM_SERVER_SETTINGS : options.settings,
                        key)) {
        return 1;
    }
    if (!options.versionRecord.empty() && !readJsonObject(options.versionRecord, versionRecord)) {
        ServerLog::log(ServerLog::ERROR, "the version record %s is not a JSON object",
                       options.versionRecord.c_str());
        return 1;
    }
    const std::unique_ptr<Storage> storage = openStorage(options);
    if (!storage) {
        return 1;
    }
    FaultHooks hooks;
    // Service and server share the same hooks object; without --test-hooks both get a null
    // pointer.
    GameService service(*storage, key, versionRecord, options.testHooks ? &hooks : nullptr);
    if (!publish(service, options.resources)) {
        return 1;
    }
    GameServer server(service, options.testHooks ? &hooks : nullptr);
    const int port = server.bind(options.host, options.port);
    if (port < 0) {
        ServerLog::log(ServerLog::ERROR, "cannot listen on %s:%d", options.host.c_str(),
                       options.port);
        return 1;
    }
    // Prints the port that bind returned, not the requested one, since port 0 asks for a free
    // port. The flush matters when standard output is a pipe, where the line would otherwise stay
    // in the buffer.
    std::printf("listening on %s:%d\n", options.host.c_str(), port);
    std::fflush(stdout);
    std::thread signalThread([&] { handleSignals(server, service, options.resources, signals); });
    const bool served = server.run();
    // When run fails, no signal need ever arrive, and the join below would wait forever. The
    // SIGTERM goes to that thread alone and releases its sigwait.
    if (!served) {
        pthread_kill(signalThread.native_handle(), SIGTERM);  // ends the signal thread
    }
    signalThread.join();
    return served ? 0 : 1;
}
