/*
 * Parses the command line into a ServerOptions and derives the default database location from the
 * environment. Two flags are handled directly; options with a value go through a table that maps
 * each name to a setter, which stores the value and reports whether it is acceptable. Parsing
 * stops at the first error, leaving `out` partly filled, so a caller must drop it when parse
 * returns false.
 */
#include "server/ServerOptions.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace {

bool parsePort(const std::string& text, int& port) {
    // Five digits at most keep atoi within the range of int: "123456" is refused here, while
    // "65536" passes and fails the range check below. "0" is accepted and requests a free port.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != text.npos) {
        return false;
    }
    port = std::atoi(text.c_str());
    return port <= 65535;
}

bool isDatabaseUrl(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // bare "sqlite:" passes too and later stands for the default file.
    return url.rfind("sqlite:", 0) == 0 || url.rfind("postgresql://", 0) == 0 ||
           url.rfind("postgres://", 0) == 0;
}

using Setter = std::function<bool(ServerOptions&, const std::string&)>;

const std::map<std::string, Setter>& valueOptions() {
    // Built once, on the first call, and shared afterwards. A new option with a value needs an
    // entry here and a line in usage().
    static const std::map<std::string, Setter> options = {
        {"--host",
         [](ServerOptions& o, const std::string& v) {
             o.host = v;
             return !v.empty();
         }},
        {"--port", [](ServerOptions& o, const std::string& v) { return parsePort(v, o.port); }},
        {"--db",
         [](ServerOptions& o, const std::string& v) {
             o.db = v;
             return isDatabaseUrl(v);
         }},
        {"--resources",
         [](ServerOptions& o, const std::string& v) {
             o.resources = v;
             return !v.empty();
         }},
        {"--version-record",
         [](ServerOptions& o, const std::string& v) {
             o.versionRecord = v;
             return !v.empty();
         }},
        {"--settings",
         [](ServerOptions& o, const std::string& v) {
             o.settings = v;
             return !v.empty();
         }},
        {"--log-level", [](ServerOptions& o,
                           const std::string& v) { return ServerLog::parseLevel(v, o.logLevel); }},
        {"--dump",
         [](ServerOptions& o, const std::string& v) {
             // Having a value at all is what makes ServerApp::main dump instead of serve.
             o.dumpPlayer = v;
             return !v.empty();
         }},
    };
    return options;
}

}  // namespace

bool ServerOptions::parse(int argc, const char* const* argv, ServerOptions& out,
                          std::string& error) {
    // Starts at 1 to skip the program name. When an option is repeated, the last value wins.
    for (int n = 1; n < argc; ++n) {
        const std::string name = argv[n];
        // Parsing goes on after --help, so a bad option later on the line is still reported as an
        // error.
        if (name == "--help") {
            out.help = true;
            continue;
        }
        if (name == "--test-hooks") {
            out.testHooks = true;
            continue;
        }
        // The whole argument is the key, so "--port=9000" is unknown; name and value must be
        // separate arguments.
        const auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            error = "unknown option '" + name + "' (see --help)";
            return false;
        }
        if (n + 1 >= argc) {
            error = "option '" + name + "' needs a value (see --help)";
            return false;
        }
        // Takes the next argument whatever it looks like and moves past it. With "--port 9000
        // --help", n goes from 1 to 2 here, and the loop continues at 3 with "--help".
        const std::string value = argv[++n];
        if (!option->second(out, value)) {
            error = "bad value '" + value + "' for option '" + name + "' (see --help)";
            return false;
        }
    }
    return true;
}

std::string ServerOptions::usage() {
    // The defaults are written out by hand, so a changed default in ServerOptions must be changed
    // here as well.
    return "usage: wordloom-server [options]\n"
           "       wordloom-server --db URL --dump PLAYER_ID\n"
           "The Wordloom game server: player backups, server logs, app-move transfers, the\n"
           "version record and resource sync, over the game's enciphered protocol.\n"
           "  --help                 this text\n"
           "  --host ADDR            address to listen on (default 127.0.0.1)\n"
           "  --port N               port (default 8780; 0 picks a free port and prints\n"
           "                         \"listening on ADDR:PORT\" as the first output line)\n"
           "  --db URL               sqlite:PATH, or a postgresql://... connection string\n"
           "                         (default: sqlite: wordloom-server.db in the data directory,\n"
           "                         $XDG_DATA_HOME/wordloom-server)\n"
           "  --resources DIR        resource set to serve; every file below DIR is one resource\n"
           "                         (SIGHUP publishes the directory's current content)\n"
           "  --version-record FILE  JSON version record answered to version/fetch\n"
           "                         (default: all zero, no prompt)\n"
           "  --settings FILE        the game's settings file holding the network key\n"
           "                         (default: the settings file of the game this server was\n"
           "                         built with)\n"
           "  --log-level LEVEL      debug, info, warn or error (default info)\n"
           "  --dump PLAYER_ID       print what the database holds for one player as JSON\n"
           "                         {\"UserData\", \"logs\", \"transfer\"} and exit\n"
           "  --test-hooks           accept fault settings on POST /admin/fault from loopback\n"
           "                         peers (tests only)\n"
           "Request bodies above 1 MiB are refused with the protocol's error answer.\n";
}

std::string ServerOptions::databaseUrl(const std::string& dataDir) const {
    // With `dataDir` "/srv/data" and no --db, the result is "sqlite:/srv/data/wordloom-server.db".
    // Any other address is returned as given.
    return db.empty() || db == "sqlite:" ? "sqlite:" + dataDir + "/wordloom-server.db" : db;
}

std::string ServerOptions::defaultDataDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME is used
    // instead. Without HOME the path starts at the working directory.
    if (data != nullptr && data[0] == '/') {
        return std::string(data) + "/wordloom-server";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/wordloom-server";
}
