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
        char name[] = "/tmp/wordloom-fuzz-XXXXXX";
        if (::mkdtemp(name) == nullptr) {
            std::abort();
        }
        eg::Files::instance().setResourceRoot(name);
        return std::string(name);
    }();
    return folder;
}

// Inputs above this size are skipped: every parser here reads files of a few kilobytes, and
// larger inputs only slow the search down.
constexpr std::size_t MAX_INPUT = 1u << 20;

}  // namespace fuzz
