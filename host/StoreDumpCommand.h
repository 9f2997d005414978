#pragma once

#include "host/HostOptions.h"
#include "host/HostPaths.h"

// `wordloom --dump-store`: prints the player records kept in the data directory as JSON, for
// support and tests, without starting the game. It only reads: a data directory with no
// store is reported, not created.
class StoreDumpCommand {
public:
    // The process exit code: 0 with the JSON on standard output, 1 with the reason on
    // standard error.
    static int run(const HostOptions& options, const HostPaths& paths, const char* argv0);
};
