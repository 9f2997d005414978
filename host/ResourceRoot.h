#pragma once

#include <string>

// Finds the packaged resource root: the "Resources" folder beside the folder that holds the
// executable (the layout of a build tree and of an install).
class ResourceRoot {
public:
    static std::string locate(const char* argv0);
};
