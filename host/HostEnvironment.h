#pragma once

#include <string>

#include "host/HostOptions.h"
#include "host/HostPaths.h"

// Everything the game expects to be in place before it launches: the log (console and a file
// in the log folder), the resource root and settings, the writable directory, the fixed clock
// and seed of a reproducible run, the server override, sound (and a session muted by --mute)
// and the simulated ad network.
class HostEnvironment {
public:
    static constexpr const char* kLogFileName = "wordloom.log";

    // False (after logging why) when the game cannot start.
    static bool prepare(const HostOptions& options, const HostPaths& paths, const char* argv0);
};
