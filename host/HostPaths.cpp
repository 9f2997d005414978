/*
 * Settles three folder strings from the --data-dir value and the environment, without creating or
 * checking anything on disk. A given folder ends the work before any variable is read; otherwise
 * one loop walks a table of bases, so each folder makes its own choice between its variable and
 * HOME.
 */
#include "host/HostPaths.h"

#include <cstdlib>

namespace {

constexpr const char* kAppFolder = "/wordloom";

struct BaseDirectory {
    std::string HostPaths::*member;
    const char* variable;
    const char* underHome;
};

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

bool HostPaths::resolve(const std::string& dataDir, HostPaths& out, std::string& error,
                        const Environment& env) {
    const Environment lookup = env ? env : [](const char* name) { return std::getenv(name); };
    out = HostPaths();
    if (!dataDir.empty()) {
        out.data = out.state = out.config = dataDir;
        return true;
    }
    const BaseDirectory bases[] = {{&HostPaths::data, "XDG_DATA_HOME", "/.local/share"},
                                   {&HostPaths::state, "XDG_STATE_HOME", "/.local/state"},
                                   {&HostPaths::config, "XDG_CONFIG_HOME", "/.config"}};
    const char* home = lookup("HOME");
    for (const BaseDirectory& base : bases) {
        const char* xdg = lookup(base.variable);
        if (isAbsolute(xdg)) {
            out.*base.member = std::string(xdg) + kAppFolder;
        } else if (isAbsolute(home)) {
            // With HOME=/home/u and XDG_DATA_HOME unset or relative, data becomes
            // /home/u/.local/share/wordloom.
            out.*base.member = std::string(home) + base.underHome + kAppFolder;
        } else {
            // Folders decided in earlier rounds are already in `out`, so its content counts only
            // when the result is true.
            error = std::string("HOME is not set (or not absolute) and neither is ") +
                    base.variable + "; give the folder for saved data with --data-dir DIR";
            return false;
        }
    }
    return true;
}
