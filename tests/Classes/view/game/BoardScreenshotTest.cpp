// The board and tray of a six-word level drawn in a real OpenGL context and read back: two found
// words, one hinted letter, the other boxes empty, and a chain of three tray letters with the
// brush line from the first to the last.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/Rng.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "support/BoardFixture.h"
#include "support/VirtualDisplay.h"
#include "view/ccb_items/CharNode.h"
#include "view/game/Box.h"
#include "view/game/BoxWord.h"
#include "view/game/TextureLine.h"
#include "view/game/Tray.h"

namespace {

using Rgba = std::array<int, 4>;

// The words of a six-word level on the tray "agilns".
const std::vector<std::string> LEVEL_WORDS = {"gas", "gain", "lain", "sign", "gains", "signal"};

class BoardScreenshotTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        auto& display = wordloom::testing::VirtualDisplay::shared();
        ASSERT_TRUE(display.running()) << display.error();
        ASSERT_TRUE(window_.open({}));
        ASSERT_TRUE(backend_.init());
        renderer_ = std::make_unique<eg::SceneRenderer>(backend_);
        buildScene();
    }
    void TearDown() override {
        board_.reset();
        tray_.reset();
        renderer_.reset();
        BoardTest::TearDown();
    }

    void buildScene() {
        auto* background = eg::create<eg::SolidLayer>();
        background->setContentSize({540, 960});
        background->setColor({34, 38, 66});
        background->setOpacity(255);
        scene->addChild(background, -100);

        puzzle_ = std::make_shared<boardtest::FixturePuzzle>(LEVEL_WORDS);
        puzzle_->setFound({"gas", "sign"});
        puzzle_->setHint("gain", 1);
        boxNode_ = area({500, 400}, {20, 520});
        board_ = std::make_unique<Box>(boxNode_, puzzle_, nullptr);
        board_->start();

        eg::ImageNode* plate = eg::ImageNode::fromFile("images/puzzle/tray.png");
        ASSERT_NE(plate, nullptr);
        plate->setScale(0.55f);
        plate->setPosition(270, 250);
        scene->addChild(plate);
        trayNode_ = area({280, 280}, {130, 110});
        tray_ = Tray::create(trayNode_);
        tray_->setEffectPlayer([](const char*) {});
        srand48(130);
        eg::Rng::shared().seed(130);
        tray_->start(puzzle_->calcUsedChars());

        frames(30);  // every reveal and the tray's entrance have settled
        for (char c : std::string("lia")) {
            tray_->checkTouch(letter(c)->worldPosition());
        }
        frames(10);
        tray_->updateLine(letter('a')->worldPosition());
    }

    CharNode* letter(char c) const {
        for (CharNode* node : tray_->getLetters()) {
            if (node->getChar() == c) {
                return node;
            }
        }
        return nullptr;
    }

    eg::Image shoot() {
        renderer_->render(*scene, eg::Viewport(540, 960, 540, 960));
        eg::Image shot;
        EXPECT_TRUE(backend_.readPixels(shot));
        return shot;
    }
    static Rgba at(const eg::Image& shot, eg::Vec2 p) {
        const std::uint8_t* px =
            shot.pixel(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
        return {px[0], px[1], px[2], px[3]};
    }
    // A point on a box's tile above its letter.
    eg::Vec2 tileTop(CharNode* box) const {
        return box->worldPosition() + eg::Vec2{0, 0.42f * box->scale() * box->contentSize().width};
    }
    // How many pixels of the middle of a letter node pass `test`.
    template <class Test>
    static int pixelsWhere(const eg::Image& shot, CharNode* node, Test test) {
        const float half = 0.3f * node->scale() * node->contentSize().width;
        int count = 0;
        for (float y = -half; y <= half; y += 1) {
            for (float x = -half; x <= half; x += 1) {
                const Rgba p = at(shot, node->worldPosition() + eg::Vec2{x, y});
                count += test(p[0] + p[1] + p[2]) ? 1 : 0;
            }
        }
        return count;
    }
    // Dark pixels: a box letter's ink.
    static int darkPixels(const eg::Image& shot, CharNode* box) {
        return pixelsWhere(shot, box, [](int sum) { return sum < 200; });
    }
    // Near-white pixels: a linked tray letter's glyph.
    static int lightPixels(const eg::Image& shot, CharNode* letter) {
        return pixelsWhere(shot, letter, [](int sum) { return sum > 3 * 230; });
    }

    eg::GlWindow window_;
    eg::GlBackend backend_;
    std::unique_ptr<eg::SceneRenderer> renderer_;
    std::shared_ptr<boardtest::FixturePuzzle> puzzle_;
    eg::Node* boxNode_ = nullptr;
    eg::Node* trayNode_ = nullptr;
    std::unique_ptr<Box> board_;
    std::shared_ptr<Tray> tray_;
};

TEST_F(BoardScreenshotTest, FoundWordsShowDarkLettersOnLightTiles) {
    const eg::Image shot = shoot();
    for (const char* word : {"gas", "sign"}) {
        for (CharNode* box : board_->getBoxWord(word)->getCharNodes()) {
            const Rgba tile = at(shot, tileTop(box));
            EXPECT_NEAR(tile[0], 255, 3) << word;
            EXPECT_NEAR(tile[1], 241, 3) << word;
            EXPECT_NEAR(tile[2], 205, 3) << word;
            EXPECT_GT(darkPixels(shot, box), 40) << word;
        }
    }
}

TEST_F(BoardScreenshotTest, TheHintedLetterShowsOnItsBlueTileAndTheRestOfItsWordIsEmpty) {
    const eg::Image shot = shoot();
    const auto& gain = board_->getBoxWord("gain")->getCharNodes();
    const Rgba hinted = at(shot, tileTop(gain[0]));
    EXPECT_NEAR(hinted[0], 206, 3);
    EXPECT_NEAR(hinted[1], 226, 3);
    EXPECT_NEAR(hinted[2], 255, 3);
    EXPECT_GT(darkPixels(shot, gain[0]), 40);
    // An empty box: the background seen through a faint plate, and no letter.
    const Rgba empty = at(shot, gain[1]->worldPosition());
    EXPECT_NEAR(empty[0], 34 + (255 - 34) * 90 / 255, 4);
    EXPECT_NEAR(empty[2], 66 + (255 - 66) * 90 / 255, 4);
    EXPECT_EQ(darkPixels(shot, gain[1]), 0);
}

TEST_F(BoardScreenshotTest, ChainedTrayLettersSitOnOrangeDiscsJoinedByTheBrushLine) {
    const eg::Image shot = shoot();
    ASSERT_EQ(tray_->getChainWord(), "lia");
    for (char c : std::string("lia")) {
        const Rgba disc = at(shot, tileTop(letter(c)));
        EXPECT_NEAR(disc[0], 196, 4) << c;
        EXPECT_NEAR(disc[1], 72, 4) << c;
        EXPECT_NEAR(disc[2], 0, 4) << c;
    }
    // A free letter keeps the light plate around its dark letter.
    const Rgba plate = at(shot, tileTop(letter('n')));
    EXPECT_GT(plate[0] + plate[1] + plate[2], 3 * 220);
    EXPECT_GT(darkPixels(shot, letter('n')), 40);
    // The line runs under the letters: every linked letter still shows its white glyph, even
    // where the line passes right through it (the stem of the middle letter, "I").
    for (char c : std::string("lia")) {
        EXPECT_GT(lightPixels(shot, letter(c)), 40) << c;
    }
    const Rgba stem = at(shot, letter('i')->worldPosition());
    EXPECT_GT(stem[0] + stem[1] + stem[2], 3 * 230);
    // Along the stroke's centre, a quarter of the way through the strip (between the first
    // two letters), the brush's warm core.
    const auto& strip = tray_->getLine()->vertices();
    ASSERT_GE(strip.size(), 8u);
    const std::size_t piece = strip.size() / 8 * 2;
    const eg::Vec2 centre{(strip[piece].x + strip[piece + 1].x) / 2,
                          (strip[piece].y + strip[piece + 1].y) / 2};
    const Rgba line = at(shot, trayNode_->toWorld(centre));
    EXPECT_GT(line[0], 180);
    EXPECT_LT(line[1], 120);
    EXPECT_LT(line[2], 60);
}

}  // namespace
