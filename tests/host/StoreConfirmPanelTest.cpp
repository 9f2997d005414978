/*
 * The tests put purchase questions to the panel and check the answers it hands back, true for
 * buying and false for cancelling. The fixture owns the panel and the list of answers. Its ask()
 * shows the panel and stores where the sheet lies, and tapSheetAt() adds that origin to turn sheet
 * coordinates into stage touches, so a tap only makes sense after ask().
 */
#include "host/StoreConfirmPanel.h"

#include "engine/input/KeyCode.h"
#include "engine/input/KeyHandler.h"
#include "engine/nodes/SceneNode.h"
#include "support/EngineFixture.h"

namespace {

class StoreConfirmPanelTest : public enginetest::EngineTest {
protected:
    const orvsdk::OrvIapProduct product_{"$2.99", "Bag of coins", "900 coins"};
    std::vector<bool> answers_;
    StoreConfirmPanel panel_;

    std::function<void(bool)> noteAnswer() {
        return [this](bool buy) { answers_.push_back(buy); };
    }
    // A failed ASSERT leaves only this helper, not the calling test, and sheetOrigin_ then keeps
    // its earlier value.
    void ask() {
        panel_.ask(product_, noteAnswer());
        ASSERT_TRUE(panel_.isShown());
        sheetOrigin_ = panel_.curtain()->children()[0]->position();
    }
    // A tap at a point of the panel's sheet, in design points.
    void tapSheetAt(float x, float y) {
        const eg::Vec2 at{sheetOrigin_.x + x, sheetOrigin_.y + y};
        eg::Stage::instance().input().touchBegan(0, at);
        eg::Stage::instance().input().touchEnded(0, at);
    }

    eg::Vec2 sheetOrigin_;
};

}  // namespace

TEST_F(StoreConfirmPanelTest, TheBuyButtonAnswersOnceAndThePanelLeavesAtTheFrameEnd) {
    ask();
    eg::Node* curtain = panel_.curtain();
    EXPECT_EQ(curtain->parent(), scene);
    EXPECT_EQ(curtain->localZOrder(), StoreConfirmPanel::kZOrder);

    // x = 306.6 hits the buy button; the 0.27 share, x = 113.4, hits cancel.
    tapSheetAt(420 * 0.73f, 50);
    EXPECT_EQ(answers_, std::vector<bool>{true});
    EXPECT_FALSE(panel_.isShown());
    tapSheetAt(420 * 0.27f, 50);
    EXPECT_EQ(answers_, std::vector<bool>{true}) << "answered once";
    // The curtain is still a child of the scene until a frame has run, so the count is checked
    // after one.
    frames(1);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(StoreConfirmPanelTest, CancelAndTouchesOutsideTheButtons) {
    ask();
    tapSheetAt(210, 200);
    EXPECT_TRUE(answers_.empty()) << "the sheet itself answers nothing";
    tapSheetAt(420 * 0.27f, 50);
    EXPECT_EQ(answers_, std::vector<bool>{false});

    panel_.ask(product_, noteAnswer());
    // The first question is still open here and gets false at once; the new one stays open until
    // answer(true).
    panel_.ask(product_, noteAnswer());
    EXPECT_EQ(answers_, (std::vector<bool>{false, false})) << "a second question cancels the first";
    panel_.answer(true);
    EXPECT_EQ(answers_, (std::vector<bool>{false, false, true}));
}

TEST_F(StoreConfirmPanelTest, WithoutARunningSceneThePurchaseIsCancelled) {
    eg::Stage::instance().reset();
    panel_.ask(product_, noteAnswer());
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_FALSE(panel_.isShown());
}

TEST_F(StoreConfirmPanelTest, EnterBuysEscCancelsAndNoKeyReachesTheGameBelow) {
    struct Case {
        int key;
        std::vector<bool> answers;
    };
    const Case cases[] = {{eg::KEY_ENTER, {true}},
                          {eg::KEY_BACK, {false}},
                          {eg::KEY_ESCAPE, {false}},
                          {eg::KEY_TAB, {}},
                          {eg::KEY_SPACE, {}}};
    auto* below = eg::create<eg::Node>();
    scene->addChild(below, 0);
    auto* game = eg::create<eg::KeyHandler>();
    int heard = 0;
    game->released = [&heard](int) { ++heard; };
    // This handler hangs on a node beneath the panel, so any release the panel lets through would
    // raise heard.
    eg::Stage::instance().input().addKeys(game, below);
    for (const Case& c : cases) {
        answers_.clear();
        ask();
        eg::Stage::instance().input().keyPressed(c.key);
        eg::Stage::instance().input().keyReleased(c.key);
        EXPECT_EQ(answers_, c.answers) << "key " << c.key;
        EXPECT_EQ(heard, 0) << "key " << c.key;
        // Tab and Space leave the question open, so it is closed by hand, and the frame lets the
        // old curtain go before the next ask().
        panel_.answer(false);
        frames(1);
    }
}
