#include "host/ResourceRoot.h"

#include <filesystem>

std::string ResourceRoot::locate(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    return (exe.parent_path().parent_path() / "Resources").string();
}
