/*
 * Exercises the path between the store and the game in both directions. Requests reach the host as
 * text calls, while purchase reports wait until the game messages are handled. A local finish pays
 * for the product, and a success report with the same order id then confirms it. The tests send a
 * report, see that nothing has changed yet, run nextFrame() and then check cash and logged events.
 */
#include "logic/IAPLogic.h"

#include <gtest/gtest.h>

#include "base/GameEvent.h"
#include "base/QXGameMessages.h"
#include "libOrvSDK/core/OrvIapHandler.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "logic/LogicManager.h"
#include "support/ShopTestSupport.h"

namespace {

using puzzletest::EventLog;

class IAPLogicTest : public shoptest::ShopTest {
protected:
    static std::shared_ptr<IAPLogic> iap() {
        return GameRuntime::GetInstance()->getLogicManager()->getIAPLogic();
    }
    // The next frame's first step.
    static void nextFrame() { GameRuntime::GetInstance()->getGameMessages().HandleMessages(); }
};

TEST_F(IAPLogicTest, TheProductListIsAskedForOnceWhileUnanswered) {
    // The capture has to exist before the calls below, or the line logged for the refused second
    // request would be missed.
    bridgetest::OrvLogCapture log;
    iap()->init();
    iap()->requestProducts();
    // init() already sends the request, so requestProducts() adds a log line but no second host
    // call.
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0],
              "getProductsInfo gp.bigthanks gp.medium gp.sale gp.small gp.thanks gp.welcome "
              "gp.welcome2");
    EXPECT_TRUE(log.has("A product request has already been sent!"));
    // Answered, the next request goes out.
    OrvSDKUtil::getInstance()->GetIAPHandler()->OnReceivedProducts(
        std::make_unique<std::map<std::string, orvsdk::OrvIapProduct>>().get());
    // An empty product list counts as an answer too: it is enough to let the next request through.
    iap()->requestProducts();
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(IAPLogicTest, ReportsChangeNothingUntilTheNextFrame) {
    givePlayer(3, 10, false);
    EventLog events({GameEvent::GE_IAP_SUCC, GameEvent::GE_IAP_VERIFY_SUCC});
    iap()->onIAPLocalFinished("GPA.7", "gp.medium");
    iap()->onIAPSuccess("GPA.7", "gp.medium", "{receipt}");
    EXPECT_EQ(user()->getCash(), 10);
    EXPECT_TRUE(events.entries.empty());
    nextFrame();
    // The order pays 300 on top of the 10 the player had, and the confirmation adds no cash.
    EXPECT_EQ(user()->getCash(), 310);
    EXPECT_TRUE(user()->isBought());
    ASSERT_EQ(events.entries.size(), 2u);
    EXPECT_EQ(events.entries[0].id, GameEvent::GE_IAP_SUCC);
    EXPECT_EQ(events.entries[1].id, GameEvent::GE_IAP_VERIFY_SUCC);
    EXPECT_EQ(events.entries[1].ints, std::vector<int>{kMediumLine});

    // The same order reported and confirmed again, also across frames, pays and counts
    // nothing.
    iap()->onIAPLocalFinished("GPA.7", "gp.medium");
    // The order id is what marks a repeat. Paying GPA.7 a second time would bring the cash to 610.
    iap()->onIAPSuccess("GPA.7", "gp.medium", "{receipt}");
    nextFrame();
    EXPECT_EQ(user()->getCash(), 310);
    EXPECT_EQ(events.count(GameEvent::GE_IAP_SUCC), 1);
    EXPECT_EQ(events.count(GameEvent::GE_IAP_VERIFY_SUCC), 1);
}

TEST_F(IAPLogicTest, FailedCancelledAndErringPurchasesGrantNothing) {
    const std::function<void()> reports[] = {
        [] { iap()->onIAPFailed("gp.medium"); },
        [] { iap()->onIAPCancelled("gp.medium"); },
        [] { iap()->onIAPError("no network"); },
    };
    for (const auto& report : reports) {
        givePlayer(3, 10, false);
        // The log starts after givePlayer(), so it holds only events caused by the report itself.
        EventLog events({GameEvent::GE_IAP_SUCC, GameEvent::GE_CASH_CHANGED});
        report();
        nextFrame();
        EXPECT_EQ(user()->getCash(), 10);
        EXPECT_FALSE(user()->isBought());
        EXPECT_TRUE(events.entries.empty());
    }
}

TEST_F(IAPLogicTest, APurchaseGoesToTheStoreByIdentifier) {
    iap()->purchase("gp.sale");
    EXPECT_EQ(host.calls, std::vector<std::string>{"purchase gp.sale"});
}

}  // namespace
