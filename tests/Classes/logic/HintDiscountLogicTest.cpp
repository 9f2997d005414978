/*
 * Exercises the timed hint discount by storing a begin time, fixing the clock and reading back
 * left time, state and price. Left time is begin plus duration minus now, and the discount price
 * holds while that is zero or more. The begin time lives in the player's extra data, which the
 * tests reach both directly and through discount(). The clock must be fixed before discount() is
 * called, because the new start is taken from it.
 */
#include "logic/HintDiscountLogic.h"

#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "logic/LogicManager.h"
#include "support/PuzzleTestSupport.h"

namespace {

// Fixture configuration (tests/data/game/game_config.tsv).
constexpr int kHintCash = 25;
constexpr int kHintDiscountCash = 15;
constexpr int kDuration = 600;

class HintDiscountLogicTest : public puzzletest::PuzzleTest {
protected:
    void TearDown() override { QXClock::clearFixed(); }

    static std::shared_ptr<HintDiscountLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getHintDiscountLogic();
    }
};

TEST_F(HintDiscountLogicTest, TheDiscountPriceHoldsThroughTheLastSecondOfTheDuration) {
    constexpr int kStart = 1'700'000'000;
    // One second past the end, left time is 600 - 601 = -1 and the full price of 25 is back. A
    // begin time of 0 gives 600 - 1,700,000,000, far below zero but still within an int.
    const struct {
        int beginTime;
        int now;
        int price;
        int leftTime;
    } cases[] = {
        {kStart, kStart, kHintDiscountCash, kDuration},
        {kStart, kStart + kDuration - 1, kHintDiscountCash, 1},
        {kStart, kStart + kDuration, kHintDiscountCash, 0},
        {kStart, kStart + kDuration + 1, kHintCash, -1},
        // Never started.
        {0, kStart, kHintCash, kDuration - kStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("begin " + std::to_string(c.beginTime) + ", now " + std::to_string(c.now));
        extra()->setHintDiscountBeginTime(c.beginTime);
        QXClock::setFixed(c.now);
        EXPECT_EQ(logic()->getDiscountLeftTime(), c.leftTime);
        EXPECT_EQ(logic()->isInDiscount(), c.price == kHintDiscountCash);
        EXPECT_EQ(logic()->getPrice(), c.price);
    }
    EXPECT_EQ(logic()->getOriginPrice(), kHintCash);
    EXPECT_EQ(logic()->getDiscountPrice(), kHintDiscountCash);
}

TEST_F(HintDiscountLogicTest, StartingADiscountRunsTheFullDurationFromNowAndRestartsIt) {
    constexpr int kStart = 1'700'000'000;
    QXClock::setFixed(kStart);
    logic()->discount();
    EXPECT_EQ(extra()->getHintDiscountBeginTime(), kStart);
    QXClock::setFixed(kStart + kDuration);
    EXPECT_EQ(logic()->getPrice(), kHintDiscountCash);
    QXClock::setFixed(kStart + kDuration + 1);
    EXPECT_EQ(logic()->getPrice(), kHintCash);
    // Started again, the discount runs a full duration from the new start.
    logic()->discount();
    // The second start was at kStart + 601, so its last discounted second is kStart + 1201, which
    // is 2 * 600 + 1.
    QXClock::setFixed(kStart + 2 * kDuration + 1);
    EXPECT_EQ(logic()->getDiscountLeftTime(), 0);
    EXPECT_EQ(logic()->getPrice(), kHintDiscountCash);
    // The start survives a restart.
    std::shared_ptr<ExtraData> reread = ExtraData::create();
    // A separate object loads the stored data, so the value can't come from the memory discount()
    // wrote to.
    reread->load();
    EXPECT_EQ(reread->getHintDiscountBeginTime(), kStart + kDuration + 1);
}

}  // namespace
