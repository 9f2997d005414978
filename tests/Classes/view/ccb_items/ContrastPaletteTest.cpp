// The letter tiles' five states a player must tell apart (found and hinted boxes of the board;
// linked, wrong and right letters of the tray), drawn in a real OpenGL context in each palette
// and read back. The read colours go through simulations of the three colour-vision
// deficiencies (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB); in the
// high-contrast palette every pair of states stays far apart (CIE76) in each of them, where the
// standard palette lets some pair come close.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/FrameCapture.h"
#include "support/PuzzleScreenFixture.h"
#include "view/ccb_items/CharNode.h"
#include "view/game/Box.h"
#include "view/game/BoxWord.h"

namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

struct Vision {
    const char* name;
    Matrix matrix;
};

const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// A difference this large (CIE76) is plain at a glance; 2.3 is the smallest one noticed.
constexpr double kDistinct = 20.0;

double linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb lab(const Rgb& linearRgb) {
    const double x =
        (0.4124 * linearRgb[0] + 0.3576 * linearRgb[1] + 0.1805 * linearRgb[2]) / 0.95047;
    const double y = 0.2126 * linearRgb[0] + 0.7152 * linearRgb[1] + 0.0722 * linearRgb[2];
    const double z =
        (0.0193 * linearRgb[0] + 0.1192 * linearRgb[1] + 0.9505 * linearRgb[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The colour as a person with `vision` sees it, in CIE L*a*b*.
Rgb seen(const Rgb& srgb, const Matrix& matrix) {
    const Rgb in = {linear(srgb[0]), linear(srgb[1]), linear(srgb[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        const double v = matrix[i][0] * in[0] + matrix[i][1] * in[1] + matrix[i][2] * in[2];
        out[i] = std::clamp(v, 0.0, 1.0);
    }
    return lab(out);
}

double distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

struct State {
    std::string name;
    Rgb colour;
};

class ContrastPaletteTest : public puzzlescreentest::PuzzleScreenTest {
protected:
    void SetUp() override {
        PuzzleScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(capture_.open());
    }
    void TearDown() override {
        capture_.close();
        CharNode::setHighContrast(false);
        PuzzleScreenTest::TearDown();
    }

    // Level 3 in the palette, with a found and a hinted box on the board and a linked, a wrong
    // and a right letter on the tray; the colour of each state read from the drawn frame.
    std::vector<State> drawStates(bool highContrast) {
        CharNode::setHighContrast(highContrast);
        givePlayer(3, 40);
        runGame();
        frames(8);
        const auto& boxes = layer()->getBox()->getBoxWord("den")->getCharNodes();
        boxes[0]->setBoxAnim(CharNode::ANIM_SHOWING);
        boxes[1]->setBoxAnim(CharNode::ANIM_HINTING);
        const auto& letters = layer()->getTray()->getLetters();
        letters[0]->setTrayStatus(CharNode::TRAY_LINK);
        frames(2);  // the link has grown to full size
        letters[1]->setTrayStatus(CharNode::TRAY_WRONG);
        letters[2]->setTrayStatus(CharNode::TRAY_RIGHT);
        eg::Stage::instance().tick(0.05f);  // the verdict flashes are up
        const eg::Image shot = capture_.shoot(std::string("palette-") +
                                              (highContrast ? "contrast" : "standard") + ".png");
        return {{"found", above(shot, boxes[0])},
                {"hinted", above(shot, boxes[1])},
                {"linked", above(shot, letters[0])},
                {"wrong", above(shot, letters[1])},
                {"right", above(shot, letters[2])}};
    }

    // The colour just inside the top of a tile or disc, above its letter.
    static Rgb above(const eg::Image& shot, CharNode* node) {
        const eg::Size size = node->contentSize();
        const eg::Vec2 p = node->toWorld({size.width / 2, size.height * (0.5f + 0.38f)});
        const std::uint8_t* px =
            shot.pixel(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
        return {double(px[0]), double(px[1]), double(px[2])};
    }

    // The closest pair of states for each vision, as "vision: a/b distance".
    static std::vector<std::pair<std::string, double>> closest(const std::vector<State>& states) {
        std::vector<std::pair<std::string, double>> result;
        for (const Vision& vision : kVisions) {
            std::pair<std::string, double> worst{"", 1e9};
            for (std::size_t a = 0; a < states.size(); ++a) {
                for (std::size_t b = a + 1; b < states.size(); ++b) {
                    const double d = distance(seen(states[a].colour, vision.matrix),
                                              seen(states[b].colour, vision.matrix));
                    if (d < worst.second) {
                        worst = {
                            std::string(vision.name) + ": " + states[a].name + "/" + states[b].name,
                            d};
                    }
                }
            }
            result.push_back(worst);
        }
        return result;
    }

    testsupport::FrameCapture capture_;
};

TEST_F(ContrastPaletteTest, HighContrastStatesStayApartUnderEverySimulatedDeficiency) {
    const std::vector<State> states = drawStates(true);
    for (const auto& [pair, d] : closest(states)) {
        EXPECT_GE(d, kDistinct) << pair;
    }
}

// The same check on the standard palette finds a pair too close: what the setting is for.
TEST_F(ContrastPaletteTest, TheStandardPaletteLetsSomeStatesComeClose) {
    double worst = 1e9;
    std::string which;
    for (const auto& [pair, d] : closest(drawStates(false))) {
        if (d < worst) {
            worst = d;
            which = pair;
        }
    }
    EXPECT_LT(worst, kDistinct) << which;
}

}  // namespace
