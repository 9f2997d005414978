#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/DumpedStore.h"
#include "support/TempDir.h"

namespace hubtest {

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Rgb {
    int r, g, b;
};

// The palette of docs/dialog-style.md.
constexpr Rgb kCream{251, 246, 234};
constexpr Rgb kGold{255, 212, 92};
constexpr Rgb kGrey{138, 147, 168};
constexpr Rgb kTeal{47, 163, 154};
constexpr Rgb kGreen{76, 179, 90};

// The real game binary played headless on one data directory by input scripts, with what a
// test reads back: the log, the saved records and screenshots checked at known pixels.
class HubSession : public ::testing::Test {
protected:
    // Runs the game headless at `width` x 960 on the data directory with `script`.
    bool play(int width, const std::string& script) {
        const std::string command = std::string(WORDLOOM_BIN_DIR) + "/wordloom --headless --now " +
                                    now + " --mute --log-level info --window " +
                                    std::to_string(width) + "x960 --data-dir " + dir.file("data") +
                                    " --script " + script + " > " + dir.file("out.txt") + " 2>&1";
        const int status = std::system(command.c_str());
        output = readAll(dir.file("out.txt"));
        return status == 0;
    }

    // Every saved record, as the next launch would read them.
    Json::Value savedRecords() {
        return testsupport::dumpedRecords(dir.file("data"), dir.file("dump.json"));
    }

    Json::Value savedUser() { return savedRecords()["UserData"]; }

    std::string writeScript(const std::string& name, const std::string& text) {
        const std::string path = dir.file(name);
        std::ofstream(path) << text;
        return path;
    }

    std::string shot(const std::string& name) { return dir.file(name + ".png"); }

    // The colour at design point (x, y from the top) of a screenshot is `want`, within a
    // small tolerance for anti-aliasing and blending.
    static void expectColour(const std::string& png, int x, int y, Rgb want, const char* what) {
        const std::string bytes = readAll(png);
        eg::Image image;
        ASSERT_TRUE(image.decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) << png;
        ASSERT_LT(x, image.width());
        ASSERT_LT(y, image.height());
        const std::uint8_t* p = image.pixel(x, y);
        EXPECT_NEAR(p[0], want.r, 12) << what << " at " << x << "," << y << " of " << png;
        EXPECT_NEAR(p[1], want.g, 12) << what << " at " << x << "," << y << " of " << png;
        EXPECT_NEAR(p[2], want.b, 12) << what << " at " << x << "," << y << " of " << png;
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

    testsupport::TempDir dir{"hub-play"};
    std::string output;
    // The game clock of every run ("--now").
    std::string now = "2026-01-02T10:00";
};

}  // namespace hubtest
