#pragma once

#include <string>

// The rule a synchronised resource's name must follow before it becomes a file path: relative
// segments of letters, digits, "_", "." and "-" joined by "/", none of them "." or "..", and
// not a name the sync folder keeps for itself (its list, or a staged copy's ".new" name), nor a
// folder in their place (a segment ending in ".new", or "res_list.txt" at the top). Both
// the game and its server apply it, so a name from outside can never leave the sync folder
// nor take the place of the folder's own files.
class ResourceName {
public:
    static constexpr std::size_t MAX_LENGTH = 255;
    // The sync folder's list of the installed set, and the ending of a staged file's name.
    static constexpr const char* LIST_FILE = "res_list.txt";
    static constexpr const char* STAGED_SUFFIX = ".new";

    static bool isSafe(const std::string& name);
};
