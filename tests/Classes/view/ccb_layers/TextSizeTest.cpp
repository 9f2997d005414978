// The largest text size (150 %) on the puzzle screen, the main screen and a dialog, drawn in
// a real OpenGL context: every label shown is larger than authored or as large as its box
// allows, and none overflows its box (a label with dimensions keeps its wrapped text within
// them, one without stays within the room its parent gives it). The frames are written next to
// the test binary (text150-<screen>.png) for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/TextNode.h"
#include "engine/render/SceneRenderer.h"
#include "support/FrameCapture.h"
#include "support/LabelLayout.h"
#include "support/PuzzleScreenFixture.h"
#include "view/ccb_items/UserCashNode.h"

namespace {

class TextSizeTest : public puzzlescreentest::PuzzleScreenTest {
protected:
    void SetUp() override {
        PuzzleScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(capture_.open());
        eg::SceneRenderer::installTextMeasurer();  // labels fit by the real glyph metrics
        eg::TextNode::setTextScale(1.5f);
        givePlayer(3, 40);
        runGame();
        frames(8);
    }
    void TearDown() override {
        eg::TextNode::setTextScale(1.0f);
        eg::TextNode::setMeasurer(nullptr);
        capture_.close();
        PuzzleScreenTest::TearDown();
    }

    void shoot(const std::string& name) {
        frames(8);
        capture_.shoot("text150-" + name + ".png");
    }

    // Checks every shown label with text under `root`; returns how many grew.
    static int checkLabels(eg::Node* root, const std::string& screen) {
        int grown = 0;
        int checked = 0;
        for (eg::TextNode* label : testsupport::LabelLayout::shownLabels(root)) {
            ++checked;
            SCOPED_TRACE(screen + ": \"" + label->text() + "\"");
            EXPECT_LE(label->shownFontSize(), 1.5f * label->fontSize() + 0.01f);
            grown += label->shownFontSize() > label->fontSize() ? 1 : 0;
            // A text too long for its room even at its own size shrinks, to 60 % at most.
            const bool smallest = label->shownFontSize() <= 0.6f * label->fontSize() + 0.01f;
            EXPECT_GE(label->shownFontSize(), 0.6f * label->fontSize() - 0.01f);
            const eg::Size dims = label->dimensions();
            if (dims.width > 0 && dims.height > 0) {
                EXPECT_TRUE(testsupport::LabelLayout::wrappedHeight(*label) <= dims.height + 0.5f ||
                            smallest);
            } else if (label->fitWidth() > 0) {
                EXPECT_TRUE(label->contentSize().width <= label->fitWidth() + 0.5f || smallest)
                    << label->contentSize().width << " wide in " << label->fitWidth();
            }
        }
        EXPECT_GT(checked, 0) << screen;
        return grown;
    }

    testsupport::FrameCapture capture_;
};

TEST_F(TextSizeTest, ThePuzzleScreenMainScreenAndADialogGrowTheirTextWithinTheirBoxes) {
    shoot("puzzle");
    EXPECT_GT(checkLabels(layer(), "puzzle"), 0);
    EXPECT_GT(testsupport::LabelLayout::checkInsideBoxes(layer(), "puzzle"), 0);
    // The title between the pause button and the cash counter, the number beside its coin.
    EXPECT_GT(testsupport::LabelLayout::checkClearOfPictures(layer(), "puzzle"), 0);

    ViewManager::GetInstance()->showMain();
    shoot("main");
    EXPECT_GT(checkLabels(CCBDialogManager::GetTopDialog(), "main"), 0);
    EXPECT_GT(
        testsupport::LabelLayout::checkClearOfPictures(CCBDialogManager::GetTopDialog(), "main"),
        0);

    ViewManager::GetInstance()->showSetting();
    shoot("settings");
    EXPECT_GT(checkLabels(CCBDialogManager::GetTopDialog(), "settings"), 0);

    ViewManager::GetInstance()->showDefinition("need");
    shoot("definition");
    EXPECT_GT(checkLabels(CCBDialogManager::GetTopDialog(), "definition"), 0);
}

// A label made before the size changed takes the new size when it is next drawn.
TEST_F(TextSizeTest, LabelsFollowAChangeOfSizeOnTheirNextFrame) {
    auto* title = dynamic_cast<eg::TextNode*>(layer()->helper().GetVar("m_pLevel"));
    ASSERT_NE(title, nullptr);
    shoot("before");
    const float large = title->shownFontSize();
    eg::TextNode::setTextScale(1.0f);
    shoot("after");
    EXPECT_EQ(title->shownFontSize(), title->fontSize());
    EXPECT_GT(large, title->fontSize());
}

// The widest title and a five-digit balance keep clear of the pause button, the cash counter's
// coin and the shop's "+" at the largest text size.
TEST_F(TextSizeTest, TheLongestTitleAndALargeBalanceStayClearOfTheButtonsBesideThem) {
    for (const char* member : {"m_pLevel", "m_pLevelShadow"}) {
        auto* title = dynamic_cast<eg::TextNode*>(layer()->helper().GetVar(member));
        ASSERT_NE(title, nullptr) << member;
        title->setText("Level 5021");
    }
    layer()->getUserCashNode()->setCash(99999);
    shoot("title");
    EXPECT_GT(testsupport::LabelLayout::checkClearOfPictures(layer(), "puzzle"), 0);
}

}  // namespace
