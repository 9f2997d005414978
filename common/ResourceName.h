#pragma once

#include <string>

// The rule a synchronised resource's name must follow before it becomes a file path: relative
// segments of letters, digits, "_", "." and "-" joined by "/", none of them "." or "..". Both
// the game and its server apply it, so a name from outside can never leave the sync folder.
class ResourceName {
public:
    static constexpr std::size_t MAX_LENGTH = 255;

    static bool isSafe(const std::string& name);
};
