/*
 * Exercises how a product identifier leads to a table row, a payment and events, and how orders
 * are remembered. onBuySucc() pays for an identifier without an order id. deliverOrder() adds the
 * rule that an order id pays once, and onVerifySucc() reports a confirmation once and only after a
 * delivery. Both rules rest on the pending records, which are stored, so the tests clear them in
 * memory and load them again to act out a restart.
 */
#include "logic/IAPShopLogic.h"

#include <gtest/gtest.h>

#include "base/GameEvent.h"
#include "base/UIDataChangeEvent.h"
#include "logic/LogicManager.h"
#include "logic/OfferLogic.h"
#include "store/PendingIAPRecords.h"
#include "support/ShopTestSupport.h"
#include "table/TableColumns.h"

namespace {

using puzzletest::EventLog;

class IAPShopLogicTest : public shoptest::ShopTest {
protected:
    static std::shared_ptr<IAPShopLogic> shop() {
        return GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic();
    }
    static std::shared_ptr<PendingIAPRecords> records() { return store()->getPendingIAPRecords(); }
};

TEST_F(IAPShopLogicTest, ThePlatformPicksTheIdentifierColumnAndEachIdentifierCountsOnce) {
    const struct {
        std::optional<std::string> platform;
        int column;
        const char* first;
    } cases[] = {{"ios", IapShopColumn::IOS_ID, "ios.again"},
                 {"GooglePlay", IapShopColumn::GOOGLE_PLAY_ID, "gp.bigthanks"},
                 {"Amazon", IapShopColumn::AMAZON_ID, "am.again"},
                 {std::nullopt, IapShopColumn::GOOGLE_PLAY_ID, "gp.bigthanks"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform.value_or("no platform"));
        host.platform = c.platform;
        // The same logic object answers for each platform in turn, so neither the column nor the
        // list may be left over from the platform before.
        EXPECT_EQ(shop()->getIdentifierColId(), c.column);
        const std::vector<std::string> ids = shop()->getAllProductIds();
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), c.first);
        // The list is sorted by identifier and doesn't follow the table: row 1 is gp.small, yet
        // the GooglePlay list begins with gp.bigthanks.
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        // Eight rows; on GooglePlay two share an identifier.
        EXPECT_EQ(ids.size(), c.column == IapShopColumn::GOOGLE_PLAY_ID ? 7u : 8u);
    }
}

TEST_F(IAPShopLogicTest, BuyingByRowIdAsksTheStoreForThatRowsIdentifier) {
    // Arguments are row ids from the table, not positions: id 30 is the sale offer in a table of
    // eight rows.
    shop()->buyById(2);
    shop()->buyById(30);
    shop()->buyById(99);  // no such row: nothing
    EXPECT_EQ(host.calls, (std::vector<std::string>{"purchase gp.medium", "purchase gp.sale"}));
}

TEST_F(IAPShopLogicTest, ACompletedPurchaseMakesABuyerPaysTheRowAndTellsWhichProduct) {
    // The two events carry different numbers. UI_CASH_BUY gets boughtValue, GE_IAP_SUCC gets the
    // line. For gp.bigthanks that is 1, the second donation counted from 0, and kBigThanksLine.
    // For plain cash packs both are the line.
    const struct {
        const char* identifier;
        int cash;
        int boughtValue;
        int line;
    } cases[] = {
        {"gp.small", 100, kSmallLine, kSmallLine},
        // The identifier of two rows is the first row's.
        {"gp.medium", 300, kMediumLine, kMediumLine},
        // Donations tell their place among the donations, offers -1.
        {"gp.thanks", 50, 0, kThanksLine},
        {"gp.bigthanks", 70, 1, kBigThanksLine},
        {"gp.welcome", 1000, -1, kWelcomeLine},
        {"gp.sale", 4000, -1, kSaleLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        givePlayer(3, 10, false);
        EventLog events(
            {UIDataChangeEvent::UI_CASH_BUY, GameEvent::GE_IAP_SUCC, GameEvent::GE_CASH_CHANGED});
        EXPECT_TRUE(shop()->onBuySucc(c.identifier));
        EXPECT_EQ(user()->getCash(), 10 + c.cash);
        EXPECT_TRUE(user()->isBought());
        ASSERT_EQ(events.entries.size(), 3u);
        // The order of the events is part of the check: the cash event comes first, so listeners
        // to the two purchase events run after the payment.
        EXPECT_EQ(events.entries[0].id, GameEvent::GE_CASH_CHANGED);
        EXPECT_EQ(events.entries[1].id, UIDataChangeEvent::UI_CASH_BUY);
        EXPECT_EQ(events.entries[1].ints, std::vector<int>{c.boughtValue});
        EXPECT_EQ(events.entries[2].id, GameEvent::GE_IAP_SUCC);
        EXPECT_EQ(events.entries[2].ints, std::vector<int>{c.line});
    }
}

TEST_F(IAPShopLogicTest, AnUnknownProductGrantsNothingAndSendsNothing) {
    givePlayer(3, 10, false);
    // The log also watches the confirmation event, because the test tries payment, delivery and
    // confirmation with the same unknown identifier.
    EventLog events({UIDataChangeEvent::UI_CASH_BUY, GameEvent::GE_IAP_SUCC,
                     GameEvent::GE_CASH_CHANGED, GameEvent::GE_IAP_VERIFY_SUCC});
    EXPECT_FALSE(shop()->onBuySucc("gp.unknown"));
    EXPECT_FALSE(shop()->deliverOrder("GPA.1", "gp.unknown"));
    shop()->onVerifySucc("GPA.1", "gp.unknown");
    EXPECT_EQ(user()->getCash(), 10);
    EXPECT_FALSE(user()->isBought());
    EXPECT_TRUE(events.entries.empty());
    // An order that stayed unmarked can still be delivered later, while a mark without a payment
    // would block it for good.
    EXPECT_FALSE(records()->isGranted("GPA.1")) << "an order that granted nothing is not kept";
}

TEST_F(IAPShopLogicTest, AnOrderIsDeliveredOnceAlsoAfterARestart) {
    givePlayer(3, 10, false);
    // The first delivery takes the cash from 10 to 310, the repeat leaves it there, and GPA.2
    // brings it to 610. Orders are told apart by their id, not by their product.
    EXPECT_TRUE(shop()->deliverOrder("GPA.1", "gp.medium"));
    EXPECT_FALSE(shop()->deliverOrder("GPA.1", "gp.medium")) << "the store reported it twice";
    EXPECT_EQ(user()->getCash(), 310);
    EXPECT_TRUE(shop()->deliverOrder("GPA.2", "gp.medium")) << "a new order of the same product";
    EXPECT_EQ(user()->getCash(), 610);

    // The mark is in the store, readable, as the next launch reads it.
    Json::Value saved;
    // The stored text is one JSON object keyed by order id. Each entry holds the granted mark and
    // the product it was granted for.
    ASSERT_TRUE(Json::Reader().parse(stored("PendingIAPRecords"), saved));
    EXPECT_TRUE(saved["GPA.1"]["granted"].asBool());
    EXPECT_EQ(saved["GPA.1"]["productId"].asString(), "gp.medium");
    // A restart: memory forgets, the store is read again.
    records()->parse(Json::Value());
    // load() has to bring back both marks. With one of them lost, its order would pay again and
    // the cash would reach 910.
    records()->load();
    EXPECT_FALSE(shop()->deliverOrder("GPA.1", "gp.medium"));
    EXPECT_FALSE(shop()->deliverOrder("GPA.2", "gp.medium"));
    EXPECT_EQ(user()->getCash(), 610);
}

TEST_F(IAPShopLogicTest, AConfirmedPurchaseReportsTheProductsLine) {
    givePlayer(3, 10, false);
    ASSERT_TRUE(shop()->deliverOrder("GPA.1", "gp.welcome"));
    ASSERT_TRUE(shop()->deliverOrder("GPA.2", "gp.medium"));
    // The log opens after both deliveries, so the two entries can only come from the
    // confirmations.
    EventLog events({GameEvent::GE_IAP_VERIFY_SUCC});
    shop()->onVerifySucc("GPA.1", "gp.welcome");
    shop()->onVerifySucc("GPA.2", "gp.medium");
    ASSERT_EQ(events.entries.size(), 2u);
    EXPECT_EQ(events.entries[0].ints, std::vector<int>{kWelcomeLine});
    EXPECT_EQ(events.entries[1].ints, std::vector<int>{kMediumLine});
}

// The confirmation (the revenue the trackers count) follows the delivery: once for each
// delivered order, however often the store confirms it, also across a restart. Steps:
// "deliver ID" and "confirm ID" (of gp.medium), "restart" (memory forgets, the store is read).
TEST_F(IAPShopLogicTest, AnOrderIsConfirmedOnceAndOnlyAfterItsDelivery) {
    // A confirmation that comes too early is dropped, not saved up: "confirm GPA.1" followed by
    // "deliver GPA.1" reports 0. Delivering GPA.2 doesn't open the way for GPA.1 either, as each
    // order is looked up by its own id.
    const struct {
        std::vector<std::string> steps;
        int reported;
    } cases[] = {
        {{"deliver GPA.1", "confirm GPA.1"}, 1},
        {{"deliver GPA.1", "confirm GPA.1", "confirm GPA.1"}, 1},
        {{"deliver GPA.1", "deliver GPA.1", "confirm GPA.1", "confirm GPA.1"}, 1},
        {{"confirm GPA.1"}, 0},
        {{"confirm GPA.1", "deliver GPA.1"}, 0},
        {{"deliver GPA.2", "confirm GPA.1"}, 0},
        {{"deliver GPA.1", "deliver GPA.2", "confirm GPA.2", "confirm GPA.1", "confirm GPA.2"}, 2},
        {{"deliver GPA.1", "confirm GPA.1", "restart", "deliver GPA.1", "confirm GPA.1"}, 1},
        // Closed between the delivery and the confirmation: the confirmation still counts.
        {{"deliver GPA.1", "restart", "confirm GPA.1", "confirm GPA.1"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.steps));
        givePlayer(3, 10, false);
        // The cases reuse the same order ids, so marks left by one case would make the next one's
        // deliveries look like repeats.
        records()->reset();
        EventLog events({GameEvent::GE_IAP_VERIFY_SUCC});
        for (const std::string& step : c.steps) {
            // "restart" has no space, so find() returns npos and adding 1 wraps to 0. The order is
            // then the whole word, which the restart branch doesn't use.
            const std::string order = step.substr(step.find(' ') + 1);
            if (step.starts_with("deliver")) {
                shop()->deliverOrder(order, "gp.medium");
            } else if (step.starts_with("confirm")) {
                shop()->onVerifySucc(order, "gp.medium");
            } else {
                records()->parse(Json::Value());
                records()->load();
            }
        }
        EXPECT_EQ(events.count(GameEvent::GE_IAP_VERIFY_SUCC), c.reported);
        for (const Json::Value& record : Json::Value(records()->toJSON())) {
            // One expectation covers every record of a case, so it fits only cases whose delivered
            // orders end up all confirmed or all unconfirmed. A case with two deliveries and a
            // single confirmation would need its own check.
            EXPECT_EQ(record["confirmed"].asBool(), c.reported > 0) << record.toStyledString();
        }
    }
}

TEST_F(IAPShopLogicTest, DonationsAreFoundInTableOrder) {
    EXPECT_EQ(shop()->getDonateIds(), (std::vector<int>{10, 11}));
    // getDonateIdx() takes a table line, not a row id, and gives the place among the donations
    // counted from 0. Rows 10 and 11 become 0 and 1.
    EXPECT_EQ(shop()->getDonateIdx(kThanksLine), 0);
    EXPECT_EQ(shop()->getDonateIdx(kBigThanksLine), 1);
    // A line that isn't a donation ends the process instead of returning an index. The text is
    // matched against the logic's message letter for letter, so the two have to change together.
    EXPECT_DEATH(shop()->getDonateIdx(kSmallLine), "idx is not doateIdx");
}

TEST_F(IAPShopLogicTest, TheNoAdsMarkShowsFromTheFirstAdLevel) {
    // Fixture configuration: interstitials from level 8, the banner from level 15.
    const struct {
        int level;
        bool shown;
    } cases[] = {{1, false}, {7, false}, {8, true}, {14, true}, {15, true}, {300, true}};
    // The lower of the two ad levels decides. Level 7 shows no mark, level 8 does, and passing 15
    // changes nothing more.
    for (const auto& c : cases) {
        givePlayer(c.level, 0, false);
        EXPECT_EQ(shop()->isShowNoAd(), c.shown) << "level " << c.level;
    }
}

TEST_F(IAPShopLogicTest, AReloadedTableIsReadAfresh) {
    givePlayer(3, 0, false);
    std::string text = fixture("iap_shop.tsv");
    const std::string from = "1\tSmall\tcash\t100";
    // If the fixture row is ever edited, find() returns npos and replace() throws, so the test
    // fails here and doesn't run on an unchanged table.
    text.replace(text.find(from), from.size(), "1\tSmall\tcash\t555");
    installTables({{TableManager::IAP_SHOP, text}});
    EXPECT_TRUE(shop()->onBuySucc("gp.small"));
    // The player starts with 0, so 555 can only come from the new row. A row kept from the earlier
    // table would have paid 100.
    EXPECT_EQ(user()->getCash(), 555);
}

}  // namespace
