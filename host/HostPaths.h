#pragma once

#include <functional>
#include <string>

// Where the game keeps its files on this machine, following the desktop's base-directory
// convention: saved data in $XDG_DATA_HOME/wordloom, logs in $XDG_STATE_HOME/wordloom and
// the remembered window in $XDG_CONFIG_HOME/wordloom, each under HOME when its variable is
// unset or not absolute. --data-dir puts all three in one folder. Without HOME and without a
// folder, nothing is guessed: a relative path would scatter saves across working folders.
struct HostPaths {
    using Environment = std::function<const char*(const char* name)>;

    std::string data;
    std::string state;
    std::string config;

    // Fills `out` for the given --data-dir (empty: none) from `env` (the process environment
    // when null); false with `error` set when a folder cannot be decided.
    static bool resolve(const std::string& dataDir, HostPaths& out, std::string& error,
                        const Environment& env = nullptr);
};
