#pragma once

#include <string>

// A readable copy of a player's records for support and tests: what the game would load from
// a data directory, every record included (purchases in progress too), as indented JSON.
// The store file is opened read-only: nothing is created, converted or repaired, and a file
// that is not a player store is refused.
class StoreDump {
public:
    // Loads the records of `dataDir`'s store into `json`, through the game's store object,
    // which is put back on its own file afterwards. False, with the reason in `error`, when
    // the directory holds no readable player store.
    static bool dumpDataDirectory(const std::string& dataDir, std::string& json,
                                  std::string& error);
};
