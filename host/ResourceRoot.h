#pragma once

#include <string>

// Finds the packaged resource root from where the executable is: the "Resources" folder
// beside the folder that holds it (a build tree), else "share/wordloom" under the same
// prefix (an install: <prefix>/bin/wordloom and <prefix>/share/wordloom). A root is the
// folder that holds the packaged settings file.
class ResourceRoot {
public:
    static constexpr const char* kSettingsFile = "settings.json";

    static std::string locate(const char* argv0);
};
