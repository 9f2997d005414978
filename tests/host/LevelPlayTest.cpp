// The real game binary played as a player plays it: input scripts type (or swipe) level 1's
// words, press Enter on the level-clear screen, and a second session plays level 2; the saved
// player record then shows the level reached. Headless and in a window on a private X server
// (without Xvfb the windowed case fails: it never passes by skipping).
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Headless or in a window (540 x 960, on the private X server), on a fixed clock: the game
// seeds its shuffle from the clock, so the swipe script finds the letters where it expects.
const char* const kModes[] = {"--headless --now 2026-01-02T10:00",
                              "--window 540x960 --now 2026-01-02T10:00"};

class LevelPlayTest : public ::testing::Test {
protected:
    // Runs the game on the data directory `data` with `options` and the script
    // tests/data/host/`script`; its output lands in `output`. True when it ended well.
    bool play(const std::string& data, const std::string& options, const std::string& script) {
        const std::string command = std::string(WORDLOOM_BIN_DIR) + "/wordloom " + options +
                                    " --mute --data-dir " + dir.file(data) + " --script " +
                                    WORDLOOM_TEST_DATA_DIR + "/host/" + script + " > " +
                                    dir.file("out.txt") + " 2>&1";
        const int status = std::system(command.c_str());
        output = readAll(dir.file("out.txt"));
        return status == 0;
    }

    // The level of the player record the sessions on `data` saved.
    int savedLevel(const std::string& data) {
        const std::string command = std::string(WORDLOOM_BIN_DIR) + "/wordloom --dump-store " +
                                    "--data-dir " + dir.file(data) + " > " + dir.file("dump.json") +
                                    " 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            return -1;
        }
        Json::Value records;
        Json::Reader reader;
        if (!reader.parse(readAll(dir.file("dump.json")), records) ||
            !records["UserData"]["level"].isInt()) {
            return -1;
        }
        return records["UserData"]["level"].asInt();
    }

    static bool windowed(const std::string& mode) {
        return mode.find("--window") != std::string::npos;
    }
    // A windowed session needs the private X server.
    static void needDisplayFor(const std::string& mode) {
        if (windowed(mode)) {
            auto& display = wordloom::testing::VirtualDisplay::shared();
            ASSERT_TRUE(display.running()) << display.error();
        }
    }
    // One data directory per test and mode.
    static std::string dataDir(const std::string& name, const std::string& mode) {
        return name + (windowed(mode) ? "-window" : "-headless");
    }

    // Plays `sessions` (script, level saved after it) one after another on one data directory,
    // in every mode.
    void playInEveryMode(const std::string& name,
                         const std::vector<std::pair<const char*, int>>& sessions) {
        for (const char* mode : kModes) {
            SCOPED_TRACE(mode);
            ASSERT_NO_FATAL_FAILURE(needDisplayFor(mode));
            const std::string data = dataDir(name, mode);
            for (const auto& [script, level] : sessions) {
                ASSERT_TRUE(play(data, mode, script)) << output;
                EXPECT_EQ(savedLevel(data), level) << script << "\n" << output;
            }
        }
    }

    testsupport::TempDir dir{"level-play"};
    std::string output;
};

TEST_F(LevelPlayTest, TypedWordsSolveLevelOneThenLevelTwo) {
    playInEveryMode("typed", {{"play_level_1.txt", 2}, {"play_level_2.txt", 3}});
}

TEST_F(LevelPlayTest, ADragAcrossTheTrayLettersSolvesAWord) {
    playInEveryMode("swipe", {{"swipe_level_1.txt", 2}});
}

}  // namespace
