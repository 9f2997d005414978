// The puzzle screen of the real game scene drawn in a real OpenGL context and read back: at
// the start of level 3 and after its first word. The checks read known pixels: the board's
// empty and found boxes, the tray plate and its letters, the word strip and the counters
// around them. The frames are written as PNG images next to the test binary for a look.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/controls/PushButton.h"
#include "engine/core/Rng.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "support/PuzzleScreenFixture.h"
#include "support/VirtualDisplay.h"
#include "view/ccb_items/CharNode.h"
#include "view/ccb_items/HintNode.h"
#include "view/ccb_items/PuzzleDCProgressNode.h"
#include "view/ccb_items/UserCashNode.h"
#include "view/game/Box.h"
#include "view/game/BoxWord.h"

namespace {

using Rgba = std::array<int, 4>;

class PuzzleScreenshotTest : public puzzlescreentest::PuzzleScreenTest {
protected:
    void SetUp() override {
        PuzzleScreenTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        auto& display = wordloom::testing::VirtualDisplay::shared();
        ASSERT_TRUE(display.running()) << display.error();
        ASSERT_TRUE(window_.open({}));
        ASSERT_TRUE(backend_.init());
        renderer_ = std::make_unique<eg::SceneRenderer>(backend_);
        srand48(3);
        eg::Rng::shared().seed(3);
        givePlayer(3, 40);
        runGame();
        frames(8);  // the tray's entrance has settled
    }
    void TearDown() override {
        renderer_.reset();
        PuzzleScreenTest::TearDown();
    }

    eg::Image shoot(const std::string& name) {
        renderer_->render(*eg::Stage::instance().runningScene(), eg::Viewport(540, 960, 540, 960));
        eg::Image shot;
        EXPECT_TRUE(backend_.readPixels(shot));
        shot.writePng(std::string(WORDLOOM_BIN_DIR "/") + name);
        return shot;
    }
    static Rgba at(const eg::Image& shot, eg::Vec2 p) {
        const std::uint8_t* px =
            shot.pixel(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
        return {px[0], px[1], px[2], px[3]};
    }
    static eg::Vec2 tileTop(CharNode* box) {
        return box->worldPosition() + eg::Vec2{0, 0.42f * box->scale() * box->contentSize().width};
    }
    static eg::Vec2 worldOf(const char* member) {
        return layer()->helper().GetVar(member)->worldPosition();
    }
    static void expectNear(const Rgba& got, const Rgba& want, int tolerance, const char* what) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i], want[i], tolerance) << what << " channel " << i;
        }
    }
    static bool dark(const Rgba& p) { return p[0] + p[1] + p[2] < 3 * 90; }

    eg::GlWindow window_;
    eg::GlBackend backend_;
    std::unique_ptr<eg::SceneRenderer> renderer_;
};

TEST_F(PuzzleScreenshotTest, AtTheStartTheBoardTrayAndCountersAreDrawn) {
    const eg::Image shot = shoot("puzzle_start.png");
    // Board: every box is an empty grey-blue tile, clearly lighter than the backdrop.
    for (const auto& [word, boxes] : layer()->getBox()->getWords()) {
        for (CharNode* box : boxes->getCharNodes()) {
            const Rgba tile = at(shot, tileTop(box));
            EXPECT_GT(tile[0] + tile[1] + tile[2], 3 * 120) << word;
            EXPECT_GT(tile[2], tile[0]) << word << ": an empty tile is bluish";
        }
    }
    // Tray: the cream plate at the centre, a dark letter on each tray letter's middle.
    expectNear(at(shot, worldOf("m_pTrayNode")), {251, 246, 234}, 4, "tray plate");
    for (CharNode* letter : layer()->getTray()->getLetters()) {
        int ink = 0;
        for (float dx = -8; dx <= 8; dx += 2) {
            for (float dy = -8; dy <= 8; dy += 2) {
                ink += dark(at(shot, letter->worldPosition() + eg::Vec2{dx, dy})) ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 5) << letter->getChar();
    }
    // Counters: the gold coin of the cash counter, the orange hint button, the dark top bar.
    // (the coin sits 24 points in from the counter's left end; its face is gold outside the
    // rim ring)
    const eg::Vec2 cashNode = layer()->getUserCashNode()->worldPosition();
    const Rgba gold = at(shot, cashNode + eg::Vec2{-78 + 24 - 15, 0});
    EXPECT_GT(gold[0], 200);
    EXPECT_GT(gold[1], 150);
    EXPECT_LT(gold[2], 120);
    const Rgba hint =
        at(shot, layer()->getHintNode()->getHintBtn()->worldPosition() + eg::Vec2{-30, 0});
    EXPECT_GT(hint[0], 200);
    EXPECT_LT(hint[2], 80);
    const Rgba bar = at(shot, {270, 955});
    EXPECT_LT(bar[0] + bar[1] + bar[2], 3 * 110);
    // No word strip yet.
    const Rgba strip = at(shot, worldOf("m_pDisplayNode"));
    EXPECT_FALSE(strip[1] > strip[0] + 40 && strip[1] > strip[2]) << "no green strip";
}

TEST_F(PuzzleScreenshotTest,
       AfterTheFirstWordItsBoxesShowDarkLettersOnLightTilesAndTheStripIsGreen) {
    enter("den");
    layer()->cancel("DisplayDisappear");  // the strip stays up for the picture
    frames(4);                            // the reveal has played
    const eg::Image shot = shoot("puzzle_first_word.png");
    for (CharNode* box : layer()->getBox()->getBoxWord("den")->getCharNodes()) {
        expectNear(at(shot, tileTop(box)), {255, 241, 205}, 4, "found tile");
        int ink = 0;
        for (float dx = -10; dx <= 10; dx += 2) {
            for (float dy = -10; dy <= 10; dy += 2) {
                ink += dark(at(shot, box->worldPosition() + eg::Vec2{dx, dy})) ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 5);
    }
    for (CharNode* box : layer()->getBox()->getBoxWord("end")->getCharNodes()) {
        const Rgba tile = at(shot, tileTop(box));
        EXPECT_GT(tile[2], tile[0]) << "still empty";
    }
    // The strip: green body with the tick mark at its left end.
    eg::Node* strip = layer()->helper().GetVar("m_pDisplayBGSucc");
    const eg::Vec2 body = strip->toWorld({strip->contentSize().width * 0.5f + 4, 10});
    const Rgba green = at(shot, body);
    EXPECT_GT(green[1], green[0] + 60);
    EXPECT_GT(green[1], green[2] + 30);
    const Rgba mark = at(shot, strip->toWorld({-8 - 20, strip->contentSize().height / 2 + 12}));
    EXPECT_GT(mark[0] + mark[1] + mark[2], 3 * 230) << "the tick's white disc";
}

TEST_F(PuzzleScreenshotTest, ADailyPuzzleShowsItsDayTitleAndAScoreBarThatFills) {
    std::tm day{};
    day.tm_year = 2025 - 1900;
    day.tm_mday = 1;  // the rotation's first day: level 1 is "carps,scrap,…" (8 points)
    store()->getDailyChallengeData()->reset();
    store()->getDCLastPuzzleDatas()->reset();
    GameRuntime::GetInstance()->getGameCtrl()->startDCPuzzle(day);
    frames(8);
    enter("carps");  // 5 of 8 points
    frames(12);      // the point's flight and the bar's growth
    const eg::Image shot = shoot("puzzle_daily.png");
    auto* bar = dynamic_cast<PuzzleDCProgressNode*>(layer()->helper().GetVar("m_pDCProgress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getCurNum(), 5);
    EXPECT_EQ(bar->getTotalNum(), 8);
    eg::Node* fill = bar->helper().GetVar("m_pProgressBar");
    EXPECT_NEAR(fill->scaleX(), 5.0f / 8.0f, 1e-4);
    // Gold inside the filled part of the bar, the dark track beyond it (points of the fill's
    // own unscaled width: 0.5 lies in the filled part, 1.3 past its end).
    const float width = fill->contentSize().width;
    const Rgba filled = at(shot, fill->toWorld({width * 0.5f, 5}));
    EXPECT_GT(filled[0], 200);
    EXPECT_GT(filled[1], 150);
    EXPECT_LT(filled[2], 120);
    const Rgba empty = at(shot, fill->toWorld({width * 1.3f, 5}));
    EXPECT_LT(empty[0] + empty[1] + empty[2], 3 * 120);
    EXPECT_EQ(text("m_pDCLevel"), "1/5");
}

}  // namespace
