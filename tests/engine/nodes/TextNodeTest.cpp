// Fitting a label's shown size: a text too long for its room shrinks (never below 60 % of its
// size), and labels that share their shown size all take the smallest share any of them fits
// at. Measured by the built-in estimate (0.6 em per character, 1.2 em per line).
#include "engine/nodes/TextNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Release {
    void operator()(eg::TextNode* label) const { label->release(); }
};
using Label = std::unique_ptr<eg::TextNode, Release>;

// Each test leaves the process-wide text scale and measurer as it found them.
class TextNodeTest : public ::testing::Test {
protected:
    void SetUp() override { eg::TextNode::setMeasurer(nullptr); }
    void TearDown() override { eg::TextNode::setTextScale(1.0f); }

    // A label of `size` points that may be `room` points wide.
    static Label label(const std::string& text, float size, float room) {
        Label node(new eg::TextNode());
        node->setFontSize(size);
        node->setFitRoom(room, 0.0f);
        node->setText(text);
        return node;
    }
    static float share(const Label& node) { return node->shownFontSize() / node->fontSize(); }
};

TEST_F(TextNodeTest, ATextTooLongForItsRoomShrinksToFitButNotBelowSixtyPercent) {
    const struct {
        const char* text;
        float scale;
        float expectedShare;
    } cases[] = {
        {"OK", 1.0f, 1.0f},           // 24 wide in 120
        {"Settings", 1.0f, 1.0f},     // 96 wide
        {"How to Play", 1.0f, 0.0f},  // 132 wide: shrinks until it fits
        {"How to Play", 1.5f, 0.0f},
        {"A caption far too long for any button", 1.0f, 0.6f},  // the floor
        {"OK", 1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.scale));
        eg::TextNode::setTextScale(c.scale);
        const Label node = label(c.text, 20.0f, 120.0f);
        if (c.expectedShare > 0.0f) {
            EXPECT_NEAR(share(node), c.expectedShare, 1e-4);
        } else {
            EXPECT_LT(share(node), 1.0f);
            EXPECT_GT(share(node), 0.6f);
            EXPECT_LE(node->contentSize().width, 120.5f);
            // The largest step that fits: one step larger would not.
            EXPECT_GT(node->contentSize().width / 0.94f, 120.0f);
        }
    }
}

TEST_F(TextNodeTest, LabelsSharingTheirSizeTakeTheSmallestShareAnyOfThemFitsAt) {
    eg::TextNode::setTextScale(1.5f);
    const Label ok = label("OK", 20.0f, 120.0f);
    const Label settings = label("Settings", 20.0f, 120.0f);
    const Label help = label("How to Play", 30.0f, 180.0f);
    // Alone, each grows as far as its room allows.
    EXPECT_NEAR(share(ok), 1.5f, 1e-4);
    EXPECT_LT(share(settings), 1.5f);
    EXPECT_LT(share(help), share(settings));

    const float helpAlone = share(help);
    eg::TextNode::shareShownSize({ok.get(), settings.get(), help.get()});
    EXPECT_NEAR(share(ok), helpAlone, 1e-4);
    EXPECT_NEAR(share(settings), helpAlone, 1e-4);
    EXPECT_NEAR(share(help), helpAlone, 1e-4);
    EXPECT_NEAR(ok->contentSize().width, 0.6f * 2 * ok->shownFontSize(), 1e-3);

    // A shorter text lets the whole group grow again.
    help->setText("Help");
    const float settingsAlone = share(settings);
    EXPECT_NEAR(share(ok), settingsAlone, 1e-4);
    EXPECT_NEAR(share(help), settingsAlone, 1e-4);

    // Back at the authored size every label that fits shows at its own size.
    eg::TextNode::setTextScale(1.0f);
    for (const Label* node : {&ok, &settings, &help}) {
        (*node)->refreshTextScale();
        EXPECT_NEAR(share(*node), 1.0f, 1e-4);
    }
}

TEST_F(TextNodeTest, ALabelThatGoesLeavesItsGroup) {
    eg::TextNode::setTextScale(1.5f);
    const Label ok = label("OK", 20.0f, 120.0f);
    Label help = label("How to Play", 20.0f, 120.0f);
    eg::TextNode::shareShownSize({ok.get(), help.get()});
    EXPECT_LT(share(ok), 1.0f);
    help.reset();
    ok->setText("Go");
    EXPECT_NEAR(share(ok), 1.5f, 1e-4);
}

}  // namespace
