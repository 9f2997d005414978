#include "base/FatalAssert.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "libOrvSDK/core/OrvLog.h"

namespace {

constexpr int kErrorLevel = 2;

// The folders at the source root; a position starts at the last of them in the path.
constexpr std::array<std::string_view, 7> kSourceRoots = {
    "Classes/", "store/", "network/", "libOrvSDK/", "common/", "engine/", "host/"};

// The last occurrence of `root` in `path` that starts a path component, or npos.
std::size_t lastComponent(std::string_view path, std::string_view root) {
    for (std::size_t at = path.rfind(root); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : path.rfind(root, at - 1)) {
        if (at == 0 || path[at - 1] == '/') {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string fatalSourcePosition(const char* file) {
    std::string_view path(file != nullptr ? file : "");
    // "Classes/" is the game's own tree and wins; it may itself hold folders named like
    // the other roots ("Classes/view/common").
    std::size_t start = lastComponent(path, kSourceRoots[0]);
    if (start == std::string_view::npos) {
        for (std::size_t i = 1; i < kSourceRoots.size(); ++i) {
            std::size_t at = lastComponent(path, kSourceRoots[i]);
            if (at != std::string_view::npos && (start == std::string_view::npos || at > start)) {
                start = at;
            }
        }
    }
    if (start == std::string_view::npos) {
        std::size_t slash = path.rfind('/');
        start = slash == std::string_view::npos ? 0 : slash + 1;
    }
    std::string_view position = path.substr(start);
    std::size_t dot = position.rfind('.');
    if (dot != std::string_view::npos && position.find('/', dot) == std::string_view::npos) {
        position = position.substr(0, dot);
    }
    return std::string(position);
}

void fatalAssert(const char* file, int line, const char* message) {
    OrvLog(kErrorLevel, "%s:%d", fatalSourcePosition(file).c_str(), line);
    OrvLog(kErrorLevel, "Error: %s", message);
    std::abort();
}

void fatalAssert(const char* file, int line, const char* argName, const std::string& argValue,
                 const char* message) {
    OrvLog(kErrorLevel, "%s:%d", fatalSourcePosition(file).c_str(), line);
    OrvLog(kErrorLevel, "Assertion failed: %s %s", argName, argValue.c_str());
    OrvLog(kErrorLevel, "Error: %s", message);
    std::abort();
}
