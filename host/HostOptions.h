#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The desktop command line. Parsing checks every value, so a typo stops the run with a
// message naming the option instead of starting a session that does something else.
struct HostOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::uint64_t> seed;
    // Seconds since the epoch of the fixed local time given as YYYY-MM-DDTHH:MM.
    std::optional<int> now;
    std::string dataDir;
    int windowWidth = 0;  // 0: the default size for the screen
    int windowHeight = 0;
    bool fullscreen = false;
    bool mute = false;
    std::string script;
    std::string screenshot;
    std::string server;
    // The console's minimum level (the log file keeps every level).
    int logLevel = 2;  // warn
    // The simulated store's answer to every purchase: "verified", "failed" or "cancelled".
    std::string storeAnswer = "verified";
    // The store reports each verified purchase (completed, then verified) a second time.
    bool storeReplay = false;
    // Print the data directory's player records as JSON and exit.
    bool dumpStore = false;
    // Nothing reaches the outside analytics services (analytics.log stays unwritten).
    bool noAnalytics = false;
    // Print the offline definition of this word and exit.
    std::string define;

    // Fills `out` from argv; false with `error` set (one line, no trailing newline).
    static bool parse(int argc, const char* const* argv, HostOptions& out, std::string& error);
    static std::string usage();
};
