#pragma once

#include <cstddef>
#include <string>

// The identifier of this installation: a random UUID made on the first run and kept in the
// writable directory, so the player keeps one id towards the server across runs without the
// game reading any hardware identifier. Also makes the fresh unique ids the trackers ask for.
class InstallId {
public:
    static constexpr const char* kFileName = "install_id";
    // The most bytes read from the file (a UUID is 36 characters).
    static constexpr std::size_t kMaxBytes = 64;

    // The id kept in `dataDir`; made and stored when there is none (or it is not a UUID).
    // Empty when a new id cannot be stored.
    static std::string load(const std::string& dataDir);
    // A random version-4 UUID in lowercase hex.
    static std::string randomUuid();
    static bool isUuid(const std::string& text);
};
