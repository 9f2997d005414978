#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace testsupport {

// Sessions of the real game binary, headless on a fixed clock, on one data directory of `dir`:
// each plays an input script and keeps the session's log.
class HeadlessPlay {
public:
    explicit HeadlessPlay(const TempDir& dir) : dir_(dir) {}

    // True when the session ended well; its output is in `output()`.
    bool play(const std::string& script) {
        const std::string path = dir_.file("script.txt");
        std::ofstream(path) << script;
        const std::string command =
            std::string(WORDLOOM_BIN_DIR) +
            "/wordloom --headless --now 2026-01-02T10:00 --mute --log-level info --data-dir " +
            dataDir() + " --script " + path + " > " + dir_.file("out.txt") + " 2>&1";
        const int status = std::system(command.c_str());
        output_ = readFile(dir_.file("out.txt"));
        return status == 0;
    }
    std::string dataDir() const { return dir_.file("data"); }
    std::string shot(const std::string& name) const { return dir_.file(name + ".png"); }
    const std::string& output() const { return output_; }

private:
    const TempDir& dir_;
    std::string output_;
};

}  // namespace testsupport
