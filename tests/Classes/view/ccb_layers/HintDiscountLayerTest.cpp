/*
 * Checks the hint discount dialog: the percentage it computes from two prices, and that opening it
 * starts the discount and a countdown. The clock is fixed by hand, so the time left depends only
 * on the value set and not on how long the test runs.
 */
#include "view/ccb_layers/HintDiscountLayer.h"

#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "engine/input/KeyCode.h"
#include "logic/HintDiscountLogic.h"
#include "logic/LogicManager.h"
#include "support/ScreenFixture.h"
#include "view/common/ViewManager.h"

namespace {

constexpr int kNow = 1'767'348'000;

class HintDiscountLayerTest : public screentest::ScreenTest {
protected:
    // The fixed time is global state and would stop the clock for later tests if it were kept.
    void TearDown() override {
        QXClock::clearFixed();
        ScreenTest::TearDown();
    }
    static std::string text(CCBDialog* dialog, const char* member) {
        return dynamic_cast<eg::TextNode*>(dialog->helper().GetVar(member))->text();
    }
};

TEST_F(HintDiscountLayerTest, PercentOffIsTruncatedInSinglePrecision) {
    // 30 to 20 is 33.3 percent off and shows as 33. An old price of 0 must give 0, although there
    // is nothing to divide by.
    const struct {
        int oldPrice, newPrice, off;
    } cases[] = {{50, 30, 40}, {30, 20, 33}, {3, 2, 33}, {50, 50, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(HintDiscountLayer::percentOff(c.oldPrice, c.newPrice), c.off)
            << c.oldPrice << " to " << c.newPrice;
    }
}

// Shipped configuration: a hint costs 50, 30 during a discount of 1800 seconds.
TEST_F(HintDiscountLayerTest, OpeningStartsTheDiscountAndShowsItsPricesAndTime) {
    QXClock::setFixed(kNow);
    auto discount = GameRuntime::GetInstance()->getLogicManager()->getHintDiscountLogic();
    CCBDialog* layer = opened(ViewManager::GetInstance()->showHintDiscount());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(discount->isInDiscount());
    EXPECT_EQ(text(layer, "m_pOldPrice"), "50");
    EXPECT_EQ(text(layer, "m_pNewPrice"), "30");
    EXPECT_EQ(text(layer, "m_pPercentOff"), "40");
    EXPECT_EQ(text(layer, "m_pLeftTime"), "30:00");
    // 61 of the 1800 seconds have passed, which leaves 1739, or 28 minutes and 59 seconds.
    QXClock::setFixed(kNow + 61);
    frames(1);
    EXPECT_EQ(text(layer, "m_pLeftTime"), "28:59") << "refreshed every frame";
    key(eg::KEY_ENTER);
    frames(6);
    EXPECT_EQ(topFile(), "");
}

}  // namespace
