/*
 * Exercises when a timed offer opens, how long it runs and how its end delays the next one. Two
 * stored values carry the state: the offer's row id, with 0 for none, and its end time.
 * openOfferIfNeeded() compares the seconds since that end with the pause for the player's type
 * and, once past it, picks a row and sets a new end. Buying the offer through the shop clears the
 * id and moves the end to the present.
 */
#include "logic/OfferLogic.h"

#include <gtest/gtest.h>

#include "base/CashBuyEvent.h"
#include "base/GameEvent.h"
#include "base/QXClock.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "logic/IAPShopLogic.h"
#include "logic/LogicManager.h"
#include "support/ShopTestSupport.h"

namespace {

// Fixture configuration (tests/data/game/game_config.tsv): a hint costs 25; beginner offers
// last 600 s after a pause of 60 s (cash-poor) or 120 s (cash-rich, from level 6); sale offers
// last 300 s after 200 s (type 2) or 400 s (type 1).
constexpr int kStart = 1'700'000'000;
constexpr int kBeginnerDuration = 600;
constexpr int kSaleDuration = 300;

class OfferLogicTest : public shoptest::ShopTest {
protected:
    static std::shared_ptr<OfferLogic> offers() {
        return GameRuntime::GetInstance()->getLogicManager()->getOfferLogic();
    }
    // The last offer ended at kStart; now is `elapsed` seconds later.
    static void lastOfferEndedAgo(int elapsed) {
        // With the id at 0 only the end time matters, so the elapsed seconds are exactly what is
        // compared with the pause.
        extra()->setOfferIAPId(0);
        extra()->setOfferEndTime(kStart);
        QXClock::setFixed(kStart + elapsed);
    }
};

TEST_F(OfferLogicTest, TheVeryFirstLookOpensNothingAndStartsThePause) {
    givePlayer(20, 0, false);
    // Without a stored end time the pause would look long over. The first look therefore stores
    // the present as the end, and even a player who qualifies has to wait.
    QXClock::setFixed(kStart);
    offers()->openOfferIfNeeded();
    EXPECT_EQ(offers()->getOfferIAPId(), 0);
    EXPECT_EQ(extra()->getOfferEndTime(), kStart);
    EXPECT_FALSE(offers()->isInOffer());
}

TEST_F(OfferLogicTest, EachPlayerTypeWaitsItsOwnPauseStrictly) {
    // The type follows from purchase and cash against the hint price of 25. Without a purchase, 24
    // is type 4 and 25 is type 3; after one, 0 is type 2 and 25 is type 1. The pause must be
    // exceeded, so type 4 gets nothing at 60 seconds and an offer at 61. Type 3 also needs level
    // 6, however long it waits.
    const struct {
        const char* player;
        int level;
        int cash;
        bool bought;
        int elapsed;
        OfferLogic::Type opened;
    } cases[] = {
        {"type 4 at the pause", 1, 24, false, 60, OfferLogic::NONE},
        {"type 4 past it, no level needed", 1, 24, false, 61, OfferLogic::BEGINNER},
        {"type 3 past the cash-poor pause only", 6, 25, false, 61, OfferLogic::NONE},
        {"type 3 at its pause", 6, 25, false, 120, OfferLogic::NONE},
        {"type 3 past it at the level", 6, 25, false, 121, OfferLogic::BEGINNER},
        {"type 3 past it below the level", 5, 25, false, 10'000, OfferLogic::NONE},
        {"type 2 at its pause", 1, 0, true, 200, OfferLogic::NONE},
        {"type 2 past it", 1, 0, true, 201, OfferLogic::SALE},
        {"type 1 past type 2's pause", 1, 25, true, 201, OfferLogic::NONE},
        {"type 1 past its own", 1, 25, true, 401, OfferLogic::SALE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        givePlayer(c.level, c.cash, c.bought);
        // Also clears the offer the case before may have opened, which would otherwise still be
        // running.
        lastOfferEndedAgo(c.elapsed);
        offers()->openOfferIfNeeded();
        EXPECT_EQ(offers()->getType(), c.opened);
        EXPECT_EQ(offers()->isInOffer(), c.opened != OfferLogic::NONE);
        if (c.opened == OfferLogic::BEGINNER) {
            EXPECT_EQ(offers()->getLeftTime(), kBeginnerDuration);
        } else if (c.opened == OfferLogic::SALE) {
            EXPECT_EQ(offers()->getLeftTime(), kSaleDuration);
            // The table has a single sale row, so the id is certain here, while a beginner offer
            // may be either of two rows.
            EXPECT_EQ(offers()->getOfferIAPId(), 30);
        } else {
            EXPECT_EQ(offers()->getOfferIAPId(), 0);
            // getCDTime() counts up from the last end. It gives the seconds waited so far, not
            // those still to wait.
            EXPECT_EQ(offers()->getCDTime(), c.elapsed);
        }
    }
}

TEST_F(OfferLogicTest, AnOfferRunsItsDurationThenThePauseCountsFromItsEnd) {
    givePlayer(1, 0, false);
    lastOfferEndedAgo(61);
    offers()->openOfferIfNeeded();
    const int id = offers()->getOfferIAPId();
    EXPECT_TRUE(id == 20 || id == 21) << id;
    // Opened at kStart + 61 and running 600 seconds, the offer ends at kStart + 661.
    const int end = kStart + 61 + kBeginnerDuration;
    EXPECT_EQ(offers()->getOfferEndTime(), end);

    QXClock::setFixed(end - 1);
    EXPECT_TRUE(offers()->isInOffer());
    QXClock::setFixed(end);
    // The end second no longer belongs to the offer, unlike the hint discount, which still holds
    // with 0 seconds left.
    EXPECT_FALSE(offers()->isInOffer()) << "no time left";
    EXPECT_EQ(offers()->getLeftTime(), 0);
    // Run out, it keeps its product and end; the next waits the pause from that end.
    QXClock::setFixed(end + 60);
    offers()->openOfferIfNeeded();
    // A stored id alone doesn't mean a running offer, as isInOffer() also needs time left.
    EXPECT_EQ(offers()->getOfferIAPId(), id);
    EXPECT_EQ(offers()->getOfferEndTime(), end);
    QXClock::setFixed(end + 61);
    offers()->openOfferIfNeeded();
    // The new end time is the proof of a second offer, because the random pick may land on the
    // same row again.
    EXPECT_EQ(offers()->getOfferEndTime(), end + 61 + kBeginnerDuration);
}

TEST_F(OfferLogicTest, BothBeginnerProductsComeUp) {
    std::set<int> seen;
    // The loop stops once both rows have been seen. If the picks are even, 64 tries all giving the
    // same row have a chance of 1 in 2^63.
    for (int i = 0; i < 64 && seen.size() < 2; ++i) {
        givePlayer(1, 0, false);
        lastOfferEndedAgo(61);
        offers()->openOfferIfNeeded();
        seen.insert(offers()->getOfferIAPId());
    }
    EXPECT_EQ(seen, (std::set<int>{20, 21}));
    // NONE covers the rows that are no offer at all, which are cash packs and donations together.
    EXPECT_EQ(offers()->getIAPIdsByType(OfferLogic::NONE), (std::vector<int>{1, 2, 3, 10, 11}));
}

TEST_F(OfferLogicTest, BuyingTheOfferClosesItAndThePauseStartsThen) {
    givePlayer(1, 0, false);
    lastOfferEndedAgo(61);
    offers()->openOfferIfNeeded();
    ASSERT_TRUE(offers()->isInOffer());
    QXClock::setFixed(kStart + 100);
    // A pack bought meanwhile leaves the offer running.
    GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic()->onBuySucc("gp.small");
    EXPECT_TRUE(offers()->isInOffer());
    // The running offer may be row 20 or 21, and buying gp.welcome is expected to close it in
    // either case.
    GameRuntime::GetInstance()->getLogicManager()->getIAPShopLogic()->onBuySucc("gp.welcome");
    EXPECT_FALSE(offers()->isInOffer());
    EXPECT_EQ(offers()->getOfferIAPId(), 0);
    EXPECT_EQ(offers()->getOfferEndTime(), kStart + 100);
    // Now a buyer with cash: a sale offer, 400 s after the purchase.
    QXClock::setFixed(kStart + 500);
    // The two purchases left 1100 in cash, so the 400 second pause applies. It counts from kStart
    // + 100, so at kStart + 500 it is reached but not exceeded.
    offers()->openOfferIfNeeded();
    EXPECT_FALSE(offers()->isInOffer());
    QXClock::setFixed(kStart + 501);
    offers()->openOfferIfNeeded();
    EXPECT_EQ(offers()->getType(), OfferLogic::SALE);
}

TEST_F(OfferLogicTest, TheMainAndGameScreensLookForADueOffer) {
    for (int event : {GameEvent::GE_SHOW_MAIN, GameEvent::GE_GAME_BEGIN}) {
        SCOPED_TRACE(event);
        givePlayer(1, 0, false);
        lastOfferEndedAgo(61);
        // The test doesn't call openOfferIfNeeded() itself. The event alone has to open the offer,
        // so the logic must be listening by then.
        GameEvent::dispatch(GameEvent(static_cast<GameEvent::Type>(event)));
        EXPECT_EQ(offers()->getType(), OfferLogic::BEGINNER);
    }
}

TEST_F(OfferLogicTest, AStoredOfferWithoutARowIsNoOffer) {
    // Row 77 isn't in the table, and an end 1000 seconds ahead doesn't make up for that. A stored
    // id has to be looked up before its time left counts.
    extra()->setOfferIAPId(77);
    extra()->setOfferEndTime(kStart + 1000);
    QXClock::setFixed(kStart);
    EXPECT_EQ(offers()->getType(), OfferLogic::NONE);
    EXPECT_FALSE(offers()->isInOffer());
}

TEST_F(OfferLogicTest, KindTextsMapToOfferTypes) {
    EXPECT_EQ(OfferLogic::typeOfKind("cash"), OfferLogic::NONE);
    EXPECT_EQ(OfferLogic::typeOfKind("donate"), OfferLogic::NONE);
    EXPECT_EQ(OfferLogic::typeOfKind("beginner"), OfferLogic::BEGINNER);
    EXPECT_EQ(OfferLogic::typeOfKind("sale"), OfferLogic::SALE);
    // An unknown kind ends the process and doesn't pass as NONE, so a new kind in the table needs
    // its mapping first.
    EXPECT_DEATH(OfferLogic::typeOfKind("gift"), "should find Type");
}

}  // namespace
