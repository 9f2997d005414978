/*
 * Drives the coin shop screen with keys, frames and delivered orders, and checks its pack rows,
 * row cursor, offer banner and cash counter. Each test sets the player's level and cash first,
 * then opens the shop through ViewManager and reads the layer it gets back. An offer has to be
 * stored before the shop opens, because a running offer loads a different layout with a banner
 * above the packs. Purchases are delivered straight to the shop logic, which pays the user, while
 * the open screen follows by itself.
 */
#include "view/ccb_layers/IAPShopLayer.h"

#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "engine/controls/PushButton.h"
#include "engine/input/KeyCode.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "logic/RewardedVideoLogic.h"
#include "store/ExtraData.h"
#include "support/ShopScreenFixture.h"
#include "view/ccb_items/IAPShopNode.h"
#include "view/ccb_items/IAPShopOfferNode.h"
#include "view/ccb_items/UserCashNode.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/DialogFocus.h"
#include "view/common/ViewManager.h"

namespace {

// The shop over the shipped shop table: six packs (ids 1-6), the beginner offer 20.
class IAPShopLayerTest : public shopscreentest::ShopScreenTest {
protected:
    // Goes through the user's JSON so that just the level and cash change and the other saved
    // values come back as they were. Call it before opening a shop, whose rows and counter are
    // checked against these values.
    static void givePlayer(int level, int cash) {
        Json::Value value = user()->toJSON();
        value["level"] = level;
        value["cash"] = cash;
        user()->parse(value);
    }
    // Gives null when the dialog that opened is not an IAPShopLayer, so callers assert on the
    // result before they use it. `from` is one of the layer's FROM_ values and decides what may
    // follow when the shop closes.
    IAPShopLayer* openShop(int from) {
        return dynamic_cast<IAPShopLayer*>(opened(ViewManager::GetInstance()->showIAPShop(from)));
    }
    // Orders handed to this logic skip the buy button and the waiting layer, so a test can have a
    // purchase arrive at a moment of its choosing.
    static std::shared_ptr<IAPShopLogic> shop() {
        return GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic();
    }
};

TEST_F(IAPShopLayerTest, EveryPackRowShowsItsProduct) {
    givePlayer(8, 100);
    IAPShopLayer* layer = openShop(IAPShopLayer::FROM_PLAYER);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFileName(), "ccbs/iap_shop_layer.ccbi");
    // No offer is stored here, so the plain layout loads and there is no banner node.
    EXPECT_EQ(layer->offerNode(), nullptr);
    // Listed in screen order: entry i describes packNode(i), and its product id is i + 1. The
    // table needs at least PACK_COUNT entries, since the loop below indexes it up to that count.
    const struct {
        int id;
        const char* cash;
        const char* price;
        const char* more;  // null: hidden
        bool popular, best, noAd;
    } rows[] = {
        {1, "250", "$0.99", nullptr, false, false, false},
        {2, "900", "$2.99", "20% More", false, false, false},
        {3, "1625", "$4.99", "30% More", true, false, true},
        {4, "3500", "$9.99", "40% More", false, false, true},
        {5, "7500", "$19.99", "50% More", false, true, true},
        {6, "20000", "$49.99", "60% More", false, false, true},
    };
    for (int i = 0; i < IAPShopLayer::PACK_COUNT; ++i) {
        SCOPED_TRACE(i);
        IAPShopNode* row = layer->packNode(i);
        EXPECT_TRUE(row->isVisible());
        // The button's tag carries the product id, which ties a row to what it sells: row 0 has
        // tag 1, row 5 has tag 6.
        EXPECT_EQ(row->buyButton()->tag(), rows[i].id);
        EXPECT_EQ(text(row, "m_pCashNum"), rows[i].cash);
        EXPECT_EQ(text(row, "m_pPrice"), rows[i].price);
        EXPECT_EQ(shown(row, "m_pMoreNum"), rows[i].more != nullptr);
        // A null `more` stands for a hidden label and is no string to compare with, so the text is
        // checked just for the rows that show one.
        if (rows[i].more != nullptr) {
            EXPECT_EQ(text(row, "m_pMoreNum"), rows[i].more);
        }
        EXPECT_EQ(shown(row, "m_pPopularNode"), rows[i].popular);
        EXPECT_EQ(shown(row, "m_pPopularBG"), rows[i].popular);
        EXPECT_EQ(shown(row, "m_pBestDealNode"), rows[i].best);
        EXPECT_EQ(shown(row, "m_pNoAd"), rows[i].noAd) << "level 8 shows the no-ads mark";
        EXPECT_FALSE(shown(row, "m_pDonatePrice"));
        // Every row holds all six pictures and shows the one with its own index: row 2 shows
        // m_pPicNode2 and hides the other five.
        for (int picture = 0; picture < 6; ++picture) {
            EXPECT_EQ(shown(row, ("m_pPicNode" + std::to_string(picture)).c_str()), picture == i);
        }
    }
}

// With no banner on the screen the cursor index equals the pack index, 0 to 5. The ring's height
// is compared with the row's as well, so that the drawn mark and the logical selection can't drift
// apart.
TEST_F(IAPShopLayerTest, TheKeyboardSelectsTheFirstPackMovesAndBuys) {
    givePlayer(3, 100);
    IAPShopLayer* layer = openShop(IAPShopLayer::FROM_PLAYER);
    ASSERT_NE(layer, nullptr);
    eg::Node* ring = layer->helper().GetVar("m_pCursor");
    EXPECT_EQ(layer->cursor().selected(), 0u);
    EXPECT_EQ(ring->position().y, layer->packNode(0)->position().y);
    key(eg::KEY_UP);
    EXPECT_EQ(layer->cursor().selected(), 0u) << "the first row is the top";
    // Five presses reach the last row from 0. The other three must be swallowed there, so a cursor
    // that wrapped round would fail the check for 5.
    for (int i = 0; i < 8; ++i) {
        key(eg::KEY_DOWN);
    }
    EXPECT_EQ(layer->cursor().selected(), 5u) << "the last row is the bottom";
    EXPECT_EQ(ring->position().y, layer->packNode(5)->position().y);
    key(eg::KEY_UP);
    EXPECT_EQ(layer->cursor().selected(), 4u);
    // The index alone would not prove which product Enter buys; this ties index 4 to the buy
    // button of that row.
    EXPECT_EQ(layer->cursor().selectedButton(), layer->packNode(4)->buyButton());
    // Enter asks the store for the selected pack and waits for its answer.
    key(eg::KEY_ENTER);
    EXPECT_TRUE(CCBDialogManager::IsShowWaitingLayer());
    EXPECT_EQ(topFile(), "ccbs/iap_shop_layer.ccbi") << "Enter buys, it does not close";
    // No answer from the store comes in this test, so the waiting layer is taken down by hand
    // before Escape is tried on the shop.
    CCBDialogManager::HideWaitingLayer();
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(topFile(), "");
}

// Tab's focus ring and the row ring never mark two things at once: the focus on a pack's buy
// button selects that pack, the focus on the close button hides the row ring, and Up or Down
// take the focus away and move the row ring again. Enter always presses what is marked.
TEST_F(IAPShopLayerTest, TheKeyboardMarksOneThingAtATime) {
    givePlayer(3, 100);
    IAPShopLayer* layer = openShop(IAPShopLayer::FROM_PLAYER);
    ASSERT_NE(layer, nullptr);
    eg::Node* ring = layer->helper().GetVar("m_pCursor");
    DialogFocus* focus = CCBDialogManager::GetFocus();
    ASSERT_NE(focus, nullptr);
    // Looks the button up again at each check instead of keeping a pointer from before the steps.
    const auto closeButton = [layer] { return find(layer, "close"); };
    // The steps form one sequence, each starting from the state the last one left. `selected` is
    // kept while the close button hides the ring: Up moves from 5 to 4, Tab goes to close with 4
    // still selected, and Down then continues to 5.
    const struct {
        int key;
        const char* focused;  // "close", "pack N" or "-" (nothing)
        bool ringShown;
        std::size_t selected;
    } steps[] = {
        {eg::KEY_TAB, "close", false, 0},  // reading order starts at the top right
        {eg::KEY_TAB, "pack 0", true, 0},
        {eg::KEY_TAB, "pack 1", true, 1},
        {eg::KEY_BACK_TAB, "pack 0", true, 0},
        {eg::KEY_BACK_TAB, "close", false, 0},
        {eg::KEY_BACK_TAB, "pack 5", true, 5},  // wraps to the last
        {eg::KEY_UP, "-", true, 4},
        {eg::KEY_TAB, "close", false, 4},
        {eg::KEY_DOWN, "-", true, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("key ") + std::to_string(step.key) + " to " + step.focused);
        key(step.key);
        // Gives the layer a frame to follow the new focus before the ring and the selection are
        // read.
        frames(1);
        const std::string focused = step.focused;
        if (focused == "-") {
            EXPECT_EQ(focus->focused(), nullptr);
        } else if (focused == "close") {
            EXPECT_EQ(focus->focused(), closeButton());
        } else {
            // Takes the pack number from the last character, "pack 5" giving 5, so it works for
            // single digits only.
            const int pack = focused.back() - '0';
            EXPECT_EQ(focus->focused(), layer->packNode(pack)->buyButton());
        }
        EXPECT_EQ(ring->isVisible(), step.ringShown);
        EXPECT_EQ(layer->cursor().selected(), step.selected);
    }
}

TEST_F(IAPShopLayerTest, APaidPurchaseFliesItsCoinAndTheCounterCountsUpAfterIt) {
    givePlayer(3, 100);
    IAPShopLayer* layer = openShop(IAPShopLayer::FROM_PLAYER);
    ASSERT_NE(layer, nullptr);
    auto* counter = dynamic_cast<UserCashNode*>(layer->helper().GetVar("m_pGemNode"));
    ASSERT_NE(counter, nullptr);
    // In fly mode the counter keeps its old number until the coin lands, so the user's cash and
    // the shown cash differ for a while.
    EXPECT_TRUE(counter->isFlyMode());
    EXPECT_EQ(counter->getShownCash(), 100);
    // The order pays 900 on top of 100 during this call. The next two checks run without a frame
    // between, so they see 1000 in the user's data and still 100 on the screen.
    ASSERT_TRUE(shop()->deliverOrder("GPA.1", "com.wordloom.coins_900"));
    EXPECT_EQ(user()->getCash(), 1000);
    EXPECT_EQ(counter->getShownCash(), 100) << "the counter waits for the coin";
    // Has to cover both the coin's flight and the count-up, because the check after it expects the
    // final number and not one on the way.
    frames(24);
    EXPECT_EQ(counter->getShownCash(), 1000);
    EXPECT_EQ(topFile(), "ccbs/iap_shop_layer.ccbi") << "the shop stays open";
}

TEST_F(IAPShopLayerTest, WhileAnOfferRunsTheShopShowsItsBannerAndStopsItWhenTheTimeIsUp) {
    givePlayer(3, 100);
    store()->getExtraData()->setOfferIAPId(20);
    // 65 seconds from the fixed clock, which the banner must write as "01:05".
    store()->getExtraData()->setOfferEndTime(kNow + 65);
    IAPShopLayer* layer = openShop(IAPShopLayer::FROM_PLAYER);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFileName(), "ccbs/iap_shop_offer_layer.ccbi");
    IAPShopOfferNode* banner = layer->offerNode();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(text(banner, "m_pNewCashNum"), "1500");
    EXPECT_EQ(text(banner, "m_pOldCashNum"), "500");
    EXPECT_EQ(text(banner, "m_pPrice"), "$1.99");
    EXPECT_EQ(text(banner, "m_pLeftTime"), "01:05");
    EXPECT_EQ(banner->buyButton()->tag(), 20);
    // The banner takes cursor index 0 and pushes the packs down by one, so pack 0 is at index 1
    // here. Up from there reaches the banner.
    EXPECT_EQ(layer->cursor().selected(), 1u) << "the first pack, under the banner";
    key(eg::KEY_UP);
    EXPECT_EQ(layer->cursor().selectedButton(), banner->buyButton());

    // Exactly the end time, so zero seconds are left. The banner already stops selling at zero,
    // not one second later.
    QXClock::setFixed(kNow + 65);
    frames(9);
    EXPECT_EQ(text(banner, "m_pLeftTime"), "00:00");
    EXPECT_FALSE(banner->buyButton()->isEnabled());
    EXPECT_FALSE(shown(banner, "m_pPrice"));
    // The cursor is still on the banner from the Up key above, so the default action meets a
    // disabled button and must report that it did nothing.
    EXPECT_FALSE(layer->TriggerDefault()) << "Enter on the ended offer buys nothing";
}

TEST_F(IAPShopLayerTest, ABoughtOfferStopsSellingAtOnce) {
    givePlayer(3, 100);
    store()->getExtraData()->setOfferIAPId(20);
    store()->getExtraData()->setOfferEndTime(kNow + 600);
    IAPShopLayer* layer = openShop(IAPShopLayer::FROM_PLAYER);
    ASSERT_NE(layer, nullptr);
    IAPShopOfferNode* banner = layer->offerNode();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->buyButton()->isEnabled());
    ASSERT_TRUE(shop()->deliverOrder("GPA.5", "com.wordloom.offer_beginner"));
    // Checked without running a frame, so the banner has to react while the order is being
    // delivered. Ten minutes were still left, which shows that the purchase ended it and not the
    // clock.
    EXPECT_FALSE(banner->buyButton()->isEnabled());
    EXPECT_EQ(text(banner, "m_pLeftTime"), "00:00");
    // 100 + 1500: the offer pays its new amount, not the old 500 shown beside it.
    EXPECT_EQ(user()->getCash(), 1600);
}

TEST_F(IAPShopLayerTest, ClosingAShopOpenedForMissingCashMayOfferAVideo) {
    givePlayer(3, 10);
    IAPShopLayer* layer = openShop(IAPShopLayer::FROM_MISSING_CASH);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFrom(), IAPShopLayer::FROM_MISSING_CASH);
    // The video is offered only while the video logic allows one, and only for a shop the
    // game opened.
    const bool video = GameRuntime::GetInstance()
                           ->getLogicManager()
                           ->getRewardedVideoLogic()
                           ->isShowRewardedVideo();
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(topFile(), video ? "ccbs/rewarded_video_layer.ccbi" : "");
    // Clears a video dialog that may have opened, so the second half starts from an empty stack
    // whichever way the first half went.
    CCBDialogManager::PopAndRemoveAllDialog();
    frames(2);
    ASSERT_NE(openShop(IAPShopLayer::FROM_PLAYER), nullptr);
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(topFile(), "") << "a shop the player opened offers nothing";
}

}  // namespace
