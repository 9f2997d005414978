#pragma once

#include <string>

// A readable copy of a player's records for support and tests: what the game would load from
// a data directory, every record included (purchases in progress too), as indented JSON.
// Reading never creates a store where there is none.
class StoreDump {
public:
    // Loads the records of `dataDir`'s store into `json`. The store read is the game's own
    // (the writable directory's), so `dataDir` must be that directory; when no writable
    // directory is set yet, `dataDir` becomes it. False, with the reason in `error`, when the
    // directory holds no store or the game's store lives elsewhere.
    static bool dumpDataDirectory(const std::string& dataDir, std::string& json,
                                  std::string& error);
};
