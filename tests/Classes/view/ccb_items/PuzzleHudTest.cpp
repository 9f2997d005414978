// The counters of the puzzle screen in the running game scene: the cash counter and its coin
// flights, the extra-word jar, the hint button's discount price.
#include <gtest/gtest.h>

#include "base/GameEvent.h"
#include "base/UIDataChangeEvent.h"
#include "base/ViewFlyChangeEvent.h"
#include "engine/nodes/TextNode.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "logic/ExtraWordLogic.h"
#include "logic/HintDiscountLogic.h"
#include "logic/LogicManager.h"
#include "store/ExtraData.h"
#include "support/PuzzleScreenFixture.h"
#include "view/ccb_items/ExtraWordNode.h"
#include "view/ccb_items/HintNode.h"
#include "view/ccb_items/UserCashNode.h"

namespace {

using puzzlescreentest::PuzzleScreenTest;

class PuzzleHudTest : public PuzzleScreenTest {
protected:
    static UserCashNode* cash() { return layer()->getUserCashNode(); }
    static std::string cashLabel() {
        return dynamic_cast<eg::TextNode*>(cash()->helper().GetVar("m_pCash"))->text();
    }
    static void flyCash(int coins, float delay) {
        OrvEventManager::GetInstance()->DispatchEvent(
            ViewFlyChangeEvent(UIDataChangeEvent::UI_FLY_CASH, {270, 500}, nullptr, coins, delay));
    }
};

TEST_F(PuzzleHudTest, SpendingShowsAtOnceAndAGainWaitsForItsCoinsThenCountsUp) {
    givePlayer(3, 1000);
    runGame();
    EXPECT_EQ(cashLabel(), "1,000");
    user()->addCash(-25);
    EXPECT_EQ(cashLabel(), "975") << "spent: shown at once";

    user()->addCash(100);
    EXPECT_EQ(cash()->getShownCash(), 975) << "a gain during a game waits for its coins";
    eg::Sound::recorder()->clearCalls();
    flyCash(5, 0);
    EXPECT_EQ(played("coin_fly"), 1) << "one sound for the whole flight";
    frames(6);  // 0.75 s: the first coin has not arrived
    EXPECT_EQ(cash()->getShownCash(), 975);
    frames(2);  // 1.0 s: arrived, the count is under way
    EXPECT_GT(cash()->getShownCash(), 975);
    EXPECT_LT(cash()->getShownCash(), 1075);
    frames(7);  // 1.875 s: one second after the arrival
    EXPECT_EQ(cash()->getShownCash(), 1075);
    EXPECT_EQ(cashLabel(), "1,075");
}

TEST_F(PuzzleHudTest, OffThePuzzleAGainShowsAtOnceAndAHiddenCounterFliesNothing) {
    givePlayer(3, 100);
    runGame();
    ViewManager::GetInstance()->hideGame();
    EXPECT_FALSE(cash()->isFlyMode());
    user()->addCash(50);
    EXPECT_EQ(cashLabel(), "150");

    cash()->setVisible(false);
    eg::Sound::recorder()->clearCalls();
    flyCash(3, 0);
    EXPECT_EQ(played("coin_fly"), 0);
    cash()->setVisible(true);
    ViewManager::GetInstance()->showGame();
    EXPECT_TRUE(cash()->isFlyMode());
}

TEST_F(PuzzleHudTest, AnExtraWordFliesIntoTheJarWhichBumpsAndGlowsWhenFull) {
    givePlayer(3, 40);
    std::shared_ptr<ExtraWordLogic> jarLogic =
        GameRuntime::GetInstance()->getLogicManager()->getExtraWordLogic();
    user()->setExtraWordCurNum(0);
    runGame();
    ExtraWordNode* jar = layer()->getExtraWordNode();
    ASSERT_TRUE(shown("m_pExtraNode"));
    enter("ned");
    EXPECT_NE(jar->lastAnimation(), "add") << "the letter is still flying";
    frames(7);  // the 0.8 s flight is over
    EXPECT_EQ(jar->lastAnimation(), "add");
    frames(4);  // "add" has ended; the jar is not full
    EXPECT_EQ(jar->lastAnimation(), "add");

    user()->setExtraWordCurNum(jarLogic->getCurRequire() - 1);  // one word short of full
    enter("dene");
    frames(11);
    ASSERT_TRUE(jarLogic->isFull());
    EXPECT_EQ(jar->lastAnimation(), "add2full");
    jarLogic->claimReward();  // emptied: the jar looks empty again
    EXPECT_EQ(jar->lastAnimation(), "default");
}

TEST_F(PuzzleHudTest, DuringAHintDiscountTheButtonShowsTheDiscountPriceAndTimeLeft) {
    givePlayer(3, 40);
    runGame();
    HintNode* hint = layer()->getHintNode();
    const auto price = [hint] {
        return dynamic_cast<eg::TextNode*>(hint->helper().GetVar("m_pHintCash"))->text();
    };
    EXPECT_EQ(price(), "25");
    EXPECT_FALSE(hint->helper().GetVar("m_pDiscountLeftTime")->isVisible());
    GameRuntime::GetInstance()->getLogicManager()->getHintDiscountLogic()->discount();
    frames(8);  // the next once-a-second update
    EXPECT_EQ(price(), "15");
    EXPECT_TRUE(hint->helper().GetVar("m_pDiscountLeftTime")->isVisible());
    store()->getExtraData()->reset();  // the discount ends
    frames(8);
    EXPECT_EQ(price(), "25");
    EXPECT_FALSE(hint->helper().GetVar("m_pDiscountLeftTime")->isVisible());
}

}  // namespace
