/*
 * Runs the donation dialog through its whole life: its two offers, a delivered donation and the
 * follow-up shown on leaving. Orders go straight to the shop logic, which marks the donor and
 * makes the open dialog show its coin and later the thanks. Escape on the donation leads to the
 * follow-up, which can close alone or take the donation with it. Events are logged only from where
 * a log is created, so each test creates it after the opening steps it does not want counted.
 */
#include "view/ccb_layers/DonateLayer.h"

#include <gtest/gtest.h>

#include "base/GameEvent.h"
#include "engine/controls/PushButton.h"
#include "engine/input/KeyCode.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "support/PuzzleTestSupport.h"
#include "support/ShopScreenFixture.h"
#include "view/ccb_items/IAPShopNode.h"
#include "view/ccb_layers/DonateRejectLayer.h"
#include "view/common/ViewManager.h"

namespace {

class DonateLayerTest : public shopscreentest::ShopScreenTest {
protected:
    DonateLayer* openDonate() {
        // Null if the dialog did not open or is of another type, so the tests check the result
        // first.
        return dynamic_cast<DonateLayer*>(opened(ViewManager::GetInstance()->showDonate()));
    }
    static std::shared_ptr<IAPShopLogic> shop() {
        return GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic();
    }
};

TEST_F(DonateLayerTest, TheTwoDonationsShowTheirOwnPicturesAndDonatePrices) {
    DonateLayer* layer = openDonate();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->helper().GetVar("m_pGemNode")->isVisible());
    // Listed in the order of donationNode(), as the loop uses one index for both. The buy button's
    // tag carries the shop id, 10 for the smaller donation and 11 for the larger.
    const struct {
        int id;
        const char* price;
        const char* picture;
    } cells[] = {{10, "Donate $1.99", "m_pPicNode0"}, {11, "Donate $4.99", "m_pPicNode3"}};
    for (int i = 0; i < DonateLayer::DONATION_COUNT; ++i) {
        IAPShopNode* cell = layer->donationNode(i);
        EXPECT_EQ(cell->buyButton()->tag(), cells[i].id);
        EXPECT_EQ(text(cell, "m_pDonatePrice"), cells[i].price);
        EXPECT_TRUE(cell->helper().GetVar("m_pDonatePrice")->isVisible());
        EXPECT_TRUE(cell->helper().GetVar("m_pDonateBG")->isVisible());
        // The same cell type has a plain price label too; it must be hidden, or two prices would
        // show at once.
        EXPECT_FALSE(cell->helper().GetVar("m_pPrice")->isVisible());
        EXPECT_TRUE(cell->helper().GetVar(cells[i].picture)->isVisible());
    }
    puzzletest::EventLog events({GameEvent::GE_DONATE_LAYER});
    // Down and Enter together must log one event: moving the selection logs nothing by itself.
    key(eg::KEY_DOWN);
    key(eg::KEY_ENTER);
    ASSERT_EQ(events.entries.size(), 1u);
    // Takes down the waiting layer so that it does not stay over the screen when the test ends.
    CCBDialogManager::HideWaitingLayer();
}

TEST_F(DonateLayerTest, ADonationMarksTheDonorFliesItsCoinAndThanksASecondLater) {
    DonateLayer* layer = openDonate();
    ASSERT_NE(layer, nullptr);
    // A pack bought meanwhile is no donation.
    ASSERT_TRUE(shop()->deliverOrder("GPA.1", "com.wordloom.coins_250"));
    frames(10);
    EXPECT_FALSE(user()->isDonated());
    EXPECT_FALSE(layer->helper().GetVar("m_pGemNode")->isVisible());

    // The donor mark and the coin are checked before any frame runs, so both must be set within
    // the delivery itself.
    ASSERT_TRUE(shop()->deliverOrder("GPA.2", "com.wordloom.donate_big"));
    EXPECT_TRUE(user()->isDonated());
    EXPECT_TRUE(layer->helper().GetVar("m_pGemNode")->isVisible());
    // After 7 frames the donation is still on top and after 10 the thanks is, so the delay has to
    // run out in between.
    frames(7);
    EXPECT_EQ(topFile(), "ccbs/donate_layer.ccbi") << "the thanks waits a second";
    frames(3);
    EXPECT_EQ(topFile(), DonateLayer::THANKS_FILE);
    key(eg::KEY_ENTER);
    frames(8);
    EXPECT_EQ(topFile(), "") << "confirming the thanks closes the donation";
}

TEST_F(DonateLayerTest, TheFollowUpRejectsBothOrClosesOnlyItself) {
    ASSERT_NE(openDonate(), nullptr);
    puzzletest::EventLog events({GameEvent::GE_DONATE_LAYER, GameEvent::GE_DONATE_REJECT_LAYER});
    // Escape does not close the donation at once; it puts the follow-up on top, with the donation
    // still beneath.
    key(eg::KEY_ESCAPE);
    frames(6);
    ASSERT_EQ(topFile(), "ccbs/donate_reject_layer.ccbi");
    auto* followUp = dynamic_cast<DonateRejectLayer*>(CCBDialogManager::GetTopDialog());
    ASSERT_NE(followUp, nullptr);
    // The follow-up offers the smaller donation, id 10, at the same price as on the first screen.
    EXPECT_EQ(followUp->getDonateIapId(), 10);
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(followUp->helper().GetVar("m_pDonatePrice"))->text(),
              "Donate $1.99");
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(topFile(), "ccbs/donate_layer.ccbi") << "closing the follow-up leaves the donation";

    key(eg::KEY_ESCAPE);
    frames(6);
    ASSERT_EQ(topFile(), "ccbs/donate_reject_layer.ccbi");
    tap(find(CCBDialogManager::GetTopDialog(), "reject"));
    frames(8);
    EXPECT_EQ(topFile(), "") << "rejecting closes both";
    // Two Escapes on the donation, one on the follow-up and the tap on "reject" leave three
    // entries in all, the rejection being the last.
    ASSERT_EQ(events.entries.size(), 3u);
    EXPECT_EQ(events.entries[2].id, GameEvent::GE_DONATE_REJECT_LAYER);
}

}  // namespace
