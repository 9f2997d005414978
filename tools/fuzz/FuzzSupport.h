#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/LogLogic.h"
#include "engine/core/Diag.h"
#include "engine/services/Files.h"

namespace fuzz {

// Every target starts the same way: the game's logs silenced (a fuzzer prints millions of
// refusals), and the file service pointed at a fresh empty folder, so that nothing an input
// names can reach real files. Returns that folder.
inline const std::string& quietSandbox() {
    static const std::string folder = [] {
        LogLogic::shared().setConsoleLevel(LogLogic::ERROR + 1);
        eg::Diag::setSink([](int, const std::string&) {});
        // In memory where the system offers it: the store target writes a file every run.
        char shared[] = "/dev/shm/wordloom-fuzz-XXXXXX";
        char temporary[] = "/tmp/wordloom-fuzz-XXXXXX";
        char* name = ::mkdtemp(shared);
        if (name == nullptr && (name = ::mkdtemp(temporary)) == nullptr) {
            std::abort();
        }
        eg::Files::instance().setResourceRoot(name);
        return std::string(name);
    }();
    return folder;
}

// Inputs above this size are skipped: every parser here reads files of a few kilobytes, and
// larger inputs only slow the search down.
constexpr std::size_t kMaxInputBytes = 1u << 20;

}  // namespace fuzz
