// The verdict states a player must tell apart, drawn in a real OpenGL context in each palette
// and read back: the letter tiles' five (found and hinted boxes of the board; linked, wrong and
// right letters of the tray) and the word strip's five (the linked word's preview, a wrong, a
// found, a repeated and an extra word). The read colours go through simulations of the three
// colour-vision deficiencies (Machado, Oliveira and Fernandes 2009, full severity, on linear
// RGB); in the high-contrast palette every pair of states of a group stays far apart (CIE76) in
// each of them, where the standard palette lets some pair come close. A switch of palette in
// the middle of a puzzle redraws the tiles and the strip on screen at once.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/SliceImage.h"
#include "engine/render/Image.h"
#include "game/RunningPuzzle.h"
#include "support/FrameCapture.h"
#include "support/PuzzleScreenFixture.h"
#include "view/ccb_items/CharNode.h"
#include "view/game/Box.h"
#include "view/game/BoxWord.h"
#include "view/game/Display.h"
#include "view/game/Tray.h"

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

    // Level 3 in the palette.
    void startPuzzle(bool highContrast) {
        CharNode::setHighContrast(highContrast);
        givePlayer(3, 40);
        runGame();
        frames(8);
    }

    static const std::vector<CharNode*>& boxes() {
        return layer()->getBox()->getBoxWord("den")->getCharNodes();
    }
    static const std::vector<CharNode*>& letters() { return layer()->getTray()->getLetters(); }

    // A found and a hinted box on the board and a linked tray letter.
    static void settleTiles() {
        boxes()[0]->setBoxAnim(CharNode::ANIM_SHOWING);
        boxes()[1]->setBoxAnim(CharNode::ANIM_HINTING);
        letters()[0]->setTrayStatus(CharNode::TRAY_LINK);
        letters()[0]->setLinked(true);
        eg::Stage::instance().tick(0.2f);  // the link has grown to full size
    }

    std::vector<State> readSettledTiles(const std::string& shot) {
        const eg::Image image = capture_.shoot("palette-" + shot + ".png");
        return {{"found", above(image, boxes()[0])},
                {"hinted", above(image, boxes()[1])},
                {"linked", above(image, letters()[0])}};
    }

    // The five tile states, with a wrong and a right letter flashing on the tray.
    std::vector<State> drawTiles(const std::string& shot) {
        settleTiles();
        letters()[1]->setTrayStatus(CharNode::TRAY_WRONG);
        letters()[2]->setTrayStatus(CharNode::TRAY_RIGHT);
        eg::Stage::instance().tick(0.05f);  // the verdict flashes are up
        const eg::Image image = capture_.shoot("palette-" + shot + ".png");
        std::vector<State> states = readSettledTiles(shot);
        states.push_back({"wrong", above(image, letters()[1])});
        states.push_back({"right", above(image, letters()[2])});
        return states;
    }

    // The strip under two linked letters, showing `verdict`.
    Rgb drawStrip(int verdict, const std::string& shot) {
        showStrip(verdict);
        return readStrip(verdict, shot);
    }
    static void showStrip(int verdict) {
        if (layer()->getTray()->getChain().empty()) {
            type("de");
        }
        layer()->getDisplay()->update(verdict);
        eg::Stage::instance().tick(0.2f);
    }
    Rgb readStrip(int verdict, const std::string& shot) {
        const eg::Image image = capture_.shoot("strip-" + shot + ".png");
        static const char* const kMembers[] = {"m_pDisplayBGNormal", "m_pDisplayBGFail",
                                               "m_pDisplayBGSucc", "m_pDisplayBGRepeat",
                                               "m_pDisplayBGExtra"};
        auto* strip = dynamic_cast<eg::SliceImage*>(
            layer()->helper().GetVar(kMembers[static_cast<std::size_t>(verdict)]));
        EXPECT_NE(strip, nullptr);
        return strip == nullptr ? Rgb{} : at(image, strip, 0.5f, kStripRow);
    }

    std::vector<State> drawStripStates(const std::string& shot) {
        std::vector<State> states;
        for (const auto& [verdict, name] : kVerdicts) {
            states.push_back({name, drawStrip(verdict, shot + "-" + name)});
        }
        return states;
    }

    // The colour at a share of a node's width and height.
    static Rgb at(const eg::Image& shot, const eg::Node* node, float x, float y) {
        const eg::Size size = node->contentSize();
        const eg::Vec2 p = node->toWorld({size.width * x, size.height * y});
        const std::uint8_t* px =
            shot.pixel(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
        return {double(px[0]), double(px[1]), double(px[2])};
    }
    // The colour just inside the top of a tile or disc, above its letter.
    static Rgb above(const eg::Image& shot, CharNode* node) { return at(shot, node, 0.5f, 0.88f); }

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

    static double worstOf(const std::vector<State>& states, std::string& which) {
        double worst = 1e9;
        for (const auto& [pair, d] : closest(states)) {
            if (d < worst) {
                worst = d;
                which = pair;
            }
        }
        return worst;
    }

    // The strip's row above its letters, as a share of its height (clear of its rims).
    static constexpr float kStripRow = 0.78f;
    static inline const std::pair<int, const char*> kVerdicts[] = {
        {RunningPuzzle::NORMAL, "preview"},
        {RunningPuzzle::FAIL, "wrong"},
        {RunningPuzzle::SUCC, "right"},
        {RunningPuzzle::REPEAT, "repeat"},
        {RunningPuzzle::EXTRA, "extra"}};

    testsupport::FrameCapture capture_;
};

TEST_F(ContrastPaletteTest, HighContrastStatesStayApartUnderEverySimulatedDeficiency) {
    startPuzzle(true);
    const std::vector<State> groups[] = {drawTiles("contrast"), drawStripStates("contrast")};
    for (const std::vector<State>& states : groups) {
        for (const auto& [pair, d] : closest(states)) {
            EXPECT_GE(d, kDistinct) << pair;
        }
    }
}

// The same check on the standard palette finds a pair too close in each group: what the
// setting is for.
TEST_F(ContrastPaletteTest, TheStandardPaletteLetsSomeStatesComeClose) {
    startPuzzle(false);
    const std::vector<State> groups[] = {drawTiles("standard"), drawStripStates("standard")};
    for (const std::vector<State>& states : groups) {
        std::string which;
        EXPECT_LT(worstOf(states, which), kDistinct) << which;
    }
}

// Tiles and a strip already on screen take the palette the moment it changes, and look as
// they would had they been drawn in it; switching back restores the standard look.
TEST_F(ContrastPaletteTest, ASwitchMidPuzzleRedrawsTheTilesAndTheStripOnScreen) {
    startPuzzle(false);
    settleTiles();
    showStrip(RunningPuzzle::FAIL);
    const std::vector<State> before = readSettledTiles("switch-before");
    const Rgb stripBefore = readStrip(RunningPuzzle::FAIL, "switch-before");

    CharNode::setHighContrast(true);
    eg::Stage::instance().tick(0.2f);
    const std::vector<State> switched = readSettledTiles("switch-after");
    const Rgb stripSwitched = readStrip(RunningPuzzle::FAIL, "switch-after");

    settleTiles();  // drawn afresh in the new palette
    showStrip(RunningPuzzle::FAIL);
    const std::vector<State> fresh = readSettledTiles("switch-fresh");
    const Rgb stripFresh = readStrip(RunningPuzzle::FAIL, "switch-fresh");

    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].name);
        EXPECT_GT(distance(before[i].colour, switched[i].colour), 10.0);
        EXPECT_LT(distance(switched[i].colour, fresh[i].colour), 3.0);
    }
    EXPECT_GT(distance(stripBefore, stripSwitched), 10.0);
    EXPECT_LT(distance(stripSwitched, stripFresh), 3.0);

    CharNode::setHighContrast(false);
    eg::Stage::instance().tick(0.2f);
    const std::vector<State> back = readSettledTiles("switch-back");
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_LT(distance(back[i].colour, before[i].colour), 3.0) << before[i].name;
    }
    EXPECT_LT(distance(readStrip(RunningPuzzle::FAIL, "switch-back"), stripBefore), 3.0);
}

}  // namespace
