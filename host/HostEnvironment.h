#pragma once

#include <string>

#include "host/HostOptions.h"

// Everything the game expects to be in place before it launches: the log (console and a file
// in the writable directory), the resource root and settings, the writable directory, the
// fixed clock and seed of a reproducible run, the server override, sound and the simulated
// ad network.
class HostEnvironment {
public:
    // False (after logging why) when the game cannot start.
    static bool prepare(const HostOptions& options, const char* argv0);
};
