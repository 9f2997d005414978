#pragma once

#include <string>
#include <vector>

#include "support/HeadlessPlayFixture.h"

namespace playtest {

// The headless game on a fixed clock and window width, as the main-screen tests play it: one
// input script a run, the stack of screens read back from the log, and a player brought to
// level 10 (where the game starts on the main screen).
class HubSession : public HeadlessPlay {
protected:
    // Runs the game headless at `width` x 960 on the data directory with `script`.
    bool play(int width, const std::string& script) {
        return run("--now " + now + " --window " + std::to_string(width) + "x960 --script " +
                   script);
    }

    // Position of the stack lines "Stack push:FILE" / "Stack pop:FILE", in order.
    std::vector<std::string> stackLines() const {
        std::vector<std::string> lines;
        std::size_t at = 0;
        while ((at = output.find("Stack p", at)) != std::string::npos) {
            const std::size_t end = output.find('\n', at);
            lines.push_back(output.substr(at, end - at));
            at = end;
        }
        return lines;
    }

    // Reaches level 10 once per test (the store through the game's own play).
    void reachLevelTen() {
        ASSERT_TRUE(play(540, WORDLOOM_TEST_DATA_DIR "/host/reach_level_10.txt")) << output;
        ASSERT_EQ(savedUser()["level"].asInt(), 10) << output;
    }

    // The game clock of every run ("--now").
    std::string now = "2026-01-02T10:00";
};

}  // namespace playtest
