#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/DumpedStore.h"
#include "support/TempDir.h"

namespace playtest {

struct Rgb {
    int r, g, b;
};

// The palette of docs/dialog-style.md.
constexpr Rgb kCream{251, 246, 234};
constexpr Rgb kGold{255, 212, 92};
constexpr Rgb kGrey{138, 147, 168};
constexpr Rgb kTeal{47, 163, 154};
constexpr Rgb kGreen{76, 179, 90};
constexpr Rgb kOrange{255, 159, 67};
constexpr Rgb kNavy{43, 58, 99};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real game binary played headless on one data directory of the test: runs with input
// scripts, the saved records read back with --dump-store, screenshots checked at known points.
class HeadlessPlay : public ::testing::Test {
protected:
    // Runs `wordloom --headless --mute --log-level info --data-dir DIR` with `options`; the
    // console output is kept in `output`. True when the game exited with 0.
    bool run(const std::string& options) {
        const std::string command = std::string(WORDLOOM_BIN_DIR) +
                                    "/wordloom --headless --mute --log-level info --data-dir " +
                                    dir.file("data") + " " + options + " > " + dir.file("out.txt") +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        output = readAll(dir.file("out.txt"));
        return status == 0;
    }

    // Every saved record by its key, as the next launch would read them.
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

    // How often `text` occurs in `haystack`, and in the output.
    static int countIn(const std::string& haystack, const std::string& text) {
        int n = 0;
        for (std::size_t at = haystack.find(text); at != std::string::npos;
             at = haystack.find(text, at + text.size())) {
            ++n;
        }
        return n;
    }
    int countInOutput(const std::string& text) const { return countIn(output, text); }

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

    testsupport::TempDir dir{"headless-play"};
    std::string output;
};

}  // namespace playtest
