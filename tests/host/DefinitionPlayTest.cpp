// The definition card played end to end with the real binary, headless: level 1's "arm" typed
// and submitted, then "?" shows its card over the board and Esc closes it again. The
// screenshots are checked at known pixels: the card's cream face over the middle of the board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/HeadlessPlay.h"
#include "support/TempDir.h"

namespace {

// The card's face (docs/dialog-style.md: cream) at a design point between its sense rows.
constexpr int kFaceX = 270;
constexpr int kFaceY = 460;
constexpr int kCream[] = {251, 246, 234};

class DefinitionPlayTest : public ::testing::Test {
protected:
    bool play(const std::string& script) {
        const bool ended = game.play(script);
        output = game.output();
        return ended;
    }
    std::string shot(const std::string& name) { return game.shot(name); }

    // Whether the screenshot's pixel at the card's face is cream.
    static bool creamAtFace(const std::string& png) {
        const std::string bytes = testsupport::readFile(png);
        eg::Image image;
        if (!image.decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) {
            ADD_FAILURE() << "no screenshot " << png;
            return false;
        }
        const std::uint8_t* p = image.pixel(kFaceX, kFaceY);
        for (int i = 0; i < 3; ++i) {
            if (std::abs(p[i] - kCream[i]) > 12) {
                return false;
            }
        }
        return true;
    }

    testsupport::TempDir dir{"definition-play"};
    testsupport::HeadlessPlay game{dir};
    std::string output;
};

TEST_F(DefinitionPlayTest, QuestionMarkAfterAFoundWordShowsItsCardAndEscClosesIt) {
    ASSERT_TRUE(play("wait 0.5\ntext arm\nkey ENTER\nwait 1\nscreenshot " + shot("found") +
                     "\ntext ?\nwait 1\nscreenshot " + shot("card") +
                     "\nkey ESCAPE\nwait 1\nscreenshot " + shot("closed") + "\nquit\n"))
        << output;
    EXPECT_NE(output.find("Stack push:ccbs/definition_layer.ccbi"), std::string::npos) << output;
    EXPECT_NE(output.find("Stack pop:ccbs/definition_layer.ccbi"), std::string::npos) << output;
    EXPECT_FALSE(creamAtFace(shot("found")));
    EXPECT_TRUE(creamAtFace(shot("card")));
    EXPECT_FALSE(creamAtFace(shot("closed")));
    // Esc closed the card only: the puzzle did not pause.
    EXPECT_EQ(output.find("Stack push:ccbs/pause_layer.ccbi"), std::string::npos) << output;
}

}  // namespace
