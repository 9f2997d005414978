/*
 * Checks the offer pop-up, the badge that opens it and the banner ad that gives way to it. An
 * offer is a product id and an end time in the store's extra data, and the screens read the time
 * left from the clock. The tests therefore store an offer, move the fixed clock or deliver an
 * order, and run frames before they look at the result.
 */
#include "view/ccb_layers/OfferLayer.h"

#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "engine/input/KeyCode.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "store/ExtraData.h"
#include "support/BridgeTestSupport.h"
#include "support/ShopScreenFixture.h"
#include "view/ccb_items/OfferNode.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/ViewManager.h"

namespace {

class OfferLayerTest : public shopscreentest::ShopScreenTest {
protected:
    // The stored offer: product `id`, `left` seconds to go.
    static void runOffer(int id, int left) {
        store()->getExtraData()->setOfferIAPId(id);
        // The end is an absolute time counted from kNow, so `left` holds only while the clock
        // stands at kNow.
        store()->getExtraData()->setOfferEndTime(kNow + left);
    }
    // Null when the dialog that opened is not an OfferLayer; callers assert on it first.
    OfferLayer* openOffer() {
        return dynamic_cast<OfferLayer*>(opened(ViewManager::GetInstance()->showOffer()));
    }
};

TEST_F(OfferLayerTest, TheOfferShowsItsKindCoinsBonusPriceAndTimeLeft) {
    // The bonus is the gain over the old amount: 500 to 1500 adds 1000, or 200%, and 1600 to 4000
    // adds 2400, or 150%.
    const struct {
        int id;
        bool beginner;
        const char* oldCash;
        const char* newCash;
        const char* extra;
        const char* price;
    } cases[] = {{20, true, "500", "1500", "200%", "$1.99"},
                 {21, false, "1600", "4000", "150%", "$4.99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Three hours and five seconds, so the time is written with hours, "03:00:05". The odd
        // seconds show that they are neither dropped nor rounded.
        runOffer(c.id, 3 * 3600 + 5);
        OfferLayer* layer = openOffer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(shown(layer, "m_pBeginnerTitle"), c.beginner);
        EXPECT_EQ(shown(layer, "m_pBeginnerDesc"), c.beginner);
        EXPECT_EQ(shown(layer, "m_pSaleTitle"), !c.beginner);
        EXPECT_EQ(shown(layer, "m_pSaleDesc"), !c.beginner);
        EXPECT_EQ(text(layer, "m_pOldCash"), c.oldCash);
        EXPECT_EQ(text(layer, "m_pNewCash"), c.newCash);
        EXPECT_EQ(text(layer, "m_pExtra"), c.extra);
        EXPECT_EQ(text(layer, "m_pPrice"), c.price);
        EXPECT_EQ(text(layer, "m_pLeftTime"), "03:00:05");
        QXClock::setFixed(kNow + 3600);
        frames(1);
        EXPECT_EQ(text(layer, "m_pLeftTime"), "02:00:05") << "counts down with the clock";
        // Puts the clock back because the next case again counts its end time from kNow. The
        // pop-up is closed as well, so that each case opens its own.
        QXClock::setFixed(kNow);
        key(eg::KEY_ESCAPE);
        frames(6);
        EXPECT_EQ(topFile(), "");
    }
}

TEST_F(OfferLayerTest, TheOfferClosesItselfWhenItRunsOut) {
    runOffer(20, 10);
    OfferLayer* layer = openOffer();
    ASSERT_NE(layer, nullptr);
    QXClock::setFixed(kNow + 10);
    frames(2);
    EXPECT_EQ(topFile(), "ccbs/offer_layer.ccbi") << "still on at zero";
    // One second past the end. The pop-up stays at zero and closes only once the end time has
    // passed, which is why both moments are tried.
    QXClock::setFixed(kNow + 11);
    frames(6);
    EXPECT_EQ(topFile(), "");
}

TEST_F(OfferLayerTest, BuyingTheOfferPaysClosesItAndEndsTheOffer) {
    runOffer(20, 600);
    OfferLayer* layer = openOffer();
    ASSERT_NE(layer, nullptr);
    // This test sets no cash of its own, so the payments are measured against whatever the player
    // has.
    const int before = user()->getCash();
    auto shop = GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic();
    // An ordinary pack is delivered first, while the offer is on screen. The pop-up has to tell
    // the two products apart, or any purchase would close it.
    shop->deliverOrder("GPA.8", "com.wordloom.coins_250");
    frames(6);
    EXPECT_EQ(topFile(), "ccbs/offer_layer.ccbi") << "a pack's purchase is not the offer's";
    shop->deliverOrder("GPA.9", "com.wordloom.offer_beginner");
    frames(6);
    EXPECT_EQ(user()->getCash(), before + 250 + 1500);
    EXPECT_EQ(topFile(), "");
    EXPECT_EQ(store()->getExtraData()->getOfferIAPId(), 0) << "the offer is over";
}

TEST_F(OfferLayerTest, TheBadgeShowsOnlyWhileAnOfferRunsAndOpensIt) {
    // Built directly and hung under the root, without the puzzle screen around it. The offer is
    // stored only after the badge is in the tree, so the badge must notice it by itself on the
    // next frame.
    auto* badge = CCBAnimNode::CreateWithCache("ccbs/items/offer_node.ccbi", false);
    ASSERT_NE(dynamic_cast<OfferNode*>(badge), nullptr);
    root->addChild(badge);
    frames(1);
    EXPECT_FALSE(badge->isVisible());
    // 125 seconds are two minutes and five seconds, shown as "02:05".
    runOffer(20, 125);
    frames(1);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(badge->helper().GetVar("m_pLeftTime"))->text(), "02:05");
    tap(find(badge, "offer"));
    frames(6);
    EXPECT_EQ(topFile(), "ccbs/offer_layer.ccbi");
    badge->removeFromParent();
}

// The offer and the donation hide the banner under the puzzle while they are open. When one of
// them closes with the other queued behind it, the one opening last decides: the banner stays
// hidden; when nothing follows, the banner comes back.
TEST_F(OfferLayerTest, ABannerHiddenByTheNextQueuedPopUpStaysHiddenWhenTheFirstCloses) {
    // The host is declared before the object that installs it. Locals are destroyed in reverse
    // order, so the installation ends while the host it points to still exists.
    bridgetest::RecordingHost host;
    bridgetest::HostInstalled installed{&host};
    // Reads the recorded calls from newest to oldest, and the first show or hide it meets decides:
    // hide then show gives true, show then hide gives false. With neither recorded the banner
    // counts as hidden. rfind with position 0 tests for a prefix, so arguments after the name do
    // not matter.
    const auto bannerShown = [&host] {
        for (auto call = host.calls.rbegin(); call != host.calls.rend(); ++call) {
            if (call->rfind("showBannerAdByChannel", 0) == 0) {
                return true;
            }
            if (call->rfind("hideBannerAdByChannel", 0) == 0) {
                return false;
            }
        }
        return false;
    };
    // Closes the pop-up on top: the offer by Esc, the donation by its follow-up's "No, Thanks".
    const auto closeTop = [this] {
        // Must be read before Escape, which changes the top dialog. Escape on the donation brings
        // up a follow-up that has to be rejected before the next pop-up can have its turn.
        const bool donation = topFile() == "ccbs/donate_layer.ccbi";
        key(eg::KEY_ESCAPE);
        frames(6);
        if (donation) {
            tap(find(CCBDialogManager::GetTopDialog(), "reject"));
        }
        frames(8);
    };
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"offer", "donate"}, {"donate", "offer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // Past the banner's level, never bought, at a level that queues nothing by itself;
        // an offer already running, so none opens with the puzzle.
        runOffer(20, 600);
        playLevel(41, 41, 100);
        frames(2);
        // Both are requested before a frame runs, so the second is already waiting when the first
        // closes. Each order is tried, since either pop-up may be the one that closes first.
        ViewManager::GetInstance()->show(c.first);
        ViewManager::GetInstance()->show(c.second);
        frames(6);
        ASSERT_EQ(topFile(), std::string("ccbs/") + c.first + "_layer.ccbi");
        EXPECT_FALSE(bannerShown());
        closeTop();
        ASSERT_EQ(topFile(), std::string("ccbs/") + c.second + "_layer.ccbi");
        EXPECT_FALSE(bannerShown()) << "the second pop-up keeps the banner hidden";
        closeTop();
        // With the queue empty the last close must bring the banner back, so the newest banner
        // call has to be a show.
        ASSERT_EQ(topFile(), "");
        EXPECT_TRUE(bannerShown()) << "back under the puzzle";
    }
}

}  // namespace
