#pragma once

#include <string>

// The installed app's version as the host reports it.
struct OrvPackageInfo {
    std::string versionName;
    std::string versionCode;
};
