// The display settings played end to end with the real binary, headless: a first session
// opens them from the pause menu and, by their letter keys, turns on the high-contrast
// palette, the largest text size and reduced motion; the saved records then hold the three,
// and the next launch shows them: level 1's found word on the high-contrast yellow instead of
// cream, the level title drawn larger, and a shuffle that no longer gathers the letters in the
// middle of the tray.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/HeadlessPlay.h"
#include "support/TempDir.h"

namespace {

// Level 1 ("arm" found) after the tray has settled; the board's first box and the title.
const char* const kFindArm = "wait 0.5\ntext arm\nkey ENTER\nwait 1.5\n";
// Script points are y up: the pause menu's Settings button.
const char* const kOpenDisplaySettings = "key ESCAPE\nwait 1\ntap 270 572\nwait 1\nkey A\nwait 1\n";
// Space shuffles; 0.4 s on, a flying shuffle holds the letters in the tray's middle.
const char* const kMidShuffle = "key SPACE\nwait 0.4\n";

class DisplaySettingsPlayTest : public ::testing::Test {
protected:
    bool play(const std::string& script) {
        const bool ended = game.play(script);
        output = game.output();
        return ended;
    }
    Json::Value saved() {
        const std::string command = std::string(WORDLOOM_BIN_DIR) + "/wordloom --dump-store " +
                                    "--data-dir " + game.dataDir() + " > " + dir.file("dump.json") +
                                    " 2>/dev/null";
        Json::Value records;
        Json::Reader reader;
        if (std::system(command.c_str()) != 0 ||
            !reader.parse(testsupport::readFile(dir.file("dump.json")), records)) {
            return {};
        }
        return records["DisplaySettingData"];
    }
    std::string shot(const std::string& name) { return game.shot(name); }

    static eg::Image image(const std::string& png) {
        const std::string bytes = testsupport::readFile(png);
        eg::Image picture;
        EXPECT_TRUE(picture.decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end())))
            << png;
        return picture;
    }
    // The blue channel of the found box's tile, just inside its top (cream: high; the
    // high-contrast yellow: low).
    static int tileBlue(const eg::Image& picture) { return picture.pixel(135, 185)[2]; }
    // Dark pixels around the tray's middle (image rows run down): letters' ink, or none on
    // the light plate.
    static int trayMiddleInk(const eg::Image& picture) {
        int ink = 0;
        for (int y = 960 - 225 - 30; y < 960 - 225 + 30; ++y) {
            for (int x = 240; x < 300; ++x) {
                const std::uint8_t* p = picture.pixel(x, y);
                ink += p[0] < 90 && p[1] < 90 && p[2] < 120 ? 1 : 0;
            }
        }
        return ink;
    }
    // White pixels of the level title in the top bar: more for larger text.
    static int titleInk(const eg::Image& picture) {
        int ink = 0;
        for (int y = 20; y < 95; ++y) {
            for (int x = 100; x < 345; ++x) {
                const std::uint8_t* p = picture.pixel(x, y);
                ink += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
            }
        }
        return ink;
    }

    testsupport::TempDir dir{"display-settings-play"};
    testsupport::HeadlessPlay game{dir};
    std::string output;
};

TEST_F(DisplaySettingsPlayTest, TheThreeSettingsPersistAndChangeTheNextLaunch) {
    ASSERT_TRUE(play(std::string(kFindArm) + "screenshot " + shot("plain") + "\n" + kMidShuffle +
                     "screenshot " + shot("plain-shuffle") + "\nwait 1\n" + kOpenDisplaySettings +
                     "key C\nkey T\nkey T\nkey R\nwait 0.5\nscreenshot " + shot("settings") +
                     "\nquit\n"))
        << output;
    EXPECT_NE(output.find("Stack push:ccbs/display_setting_layer.ccbi"), std::string::npos)
        << output;
    const Json::Value settings = saved();
    EXPECT_TRUE(settings["highContrast"].asBool()) << settings;
    EXPECT_EQ(settings["textScale"].asInt(), 150) << settings;
    EXPECT_TRUE(settings["reducedMotion"].asBool()) << settings;
    EXPECT_TRUE(settings["dictionaryInGame"].asBool()) << settings;

    // The next launch resumes level 1 with "arm" found, in the new look.
    ASSERT_TRUE(play("wait 1.5\nscreenshot " + shot("changed") + "\n" + kMidShuffle +
                     "screenshot " + shot("changed-shuffle") + "\nquit\n"))
        << output;
    const eg::Image plain = image(shot("plain"));
    const eg::Image changed = image(shot("changed"));
    EXPECT_GT(tileBlue(plain), 180) << "cream";
    EXPECT_LT(tileBlue(changed), 150) << "high-contrast yellow";
    EXPECT_GT(titleInk(changed), titleInk(plain) * 3 / 2) << "the title is larger";
    EXPECT_GT(trayMiddleInk(image(shot("plain-shuffle"))), 100) << "letters in the middle";
    EXPECT_EQ(trayMiddleInk(image(shot("changed-shuffle"))), 0) << "the plate stays clear";
}

}  // namespace
