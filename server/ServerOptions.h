#pragma once

#include <optional>
#include <string>

#include "server/ServerLog.h"

// The server's command line. Every option and its spelling is relied on by scripts, so the
// parser accepts exactly these and refuses anything else with a message.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8780;
    std::string db;  // empty: "sqlite:" with the file in the data directory
    std::string resources;
    std::string versionRecord;
    std::string settings;  // empty: the game's settings file of this build
    ServerLog::Level logLevel = ServerLog::INFO;
    std::optional<std::string> dumpPlayer;
    bool testHooks = false;
    bool help = false;

    // False with `error` set for an unknown option, a missing or bad value.
    static bool parse(int argc, const char* const* argv, ServerOptions& out, std::string& error);
    static std::string usage();

    // The database address to open: `db`, or the default file in `dataDir`.
    std::string databaseUrl(const std::string& dataDir) const;
    // The data directory: $XDG_DATA_HOME/wordloom-server, ~/.local/share/wordloom-server.
    static std::string defaultDataDir();
};
