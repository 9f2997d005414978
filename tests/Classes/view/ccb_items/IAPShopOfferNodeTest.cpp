/*
 * Pins how the amount before the bonus is worked out: the cash divided by one plus the bonus
 * percentage, cut to a whole number, so 1500 at 200% gives 500.
 */
#include "view/ccb_items/IAPShopOfferNode.h"

#include <gtest/gtest.h>

namespace {

TEST(IAPShopOfferNodeTest, TheOldAmountIsTheCashWithoutItsBonusTruncatedInSinglePrecision) {
    const struct {
        int cash, bonus, old;
    } cases[] = {
        {1000, 25, 800},
        // 1200 / 1.2f is just below 1000 in single precision.
        {1200, 20, 999},
        {1500, 200, 500},
        {4000, 150, 1600},
        {250, 0, 250},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IAPShopOfferNode::oldCash(c.cash, c.bonus), c.old)
            << c.cash << " at " << c.bonus << "%";
    }
}

}  // namespace
