/*
 * Keeps the hint price and the idle nudge current through a repeating timer that runs between
 * onEnter and onExit. Each tick calls update, which does nothing while no game is shown and
 * otherwise refreshes the discount and checks the idle time. A game start refreshes the price and
 * restarts the idle count directly, without waiting for a tick.
 */
#include "view/ccb_items/HintNode.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/TimeHelper.h"
#include "engine/controls/PushButton.h"
#include "logic/HintDiscountLogic.h"
#include "logic/LogicManager.h"
#include "view/common/ReducedMotion.h"
#include "view/common/ViewManager.h"

namespace {

constexpr const char* UPDATE_KEY = "HintNodeUpdate";

}  // namespace

void HintNode::onEnter() {
    CCBAnimNode::onEnter();
    // Hidden up front because update returns early when no game is shown, and the label would then
    // keep the visibility it had.
    m_helper.GetVar("m_pDiscountLeftTime")->setVisible(false);
    update(0);
    every(UPDATE_INTERVAL, UPDATE_KEY, [this](float dt) { update(dt); });
}

void HintNode::onExit() {
    cancel(UPDATE_KEY);
    CCBAnimNode::onExit();
}

void HintNode::registerEvents() {
    // The price is brought up to date at once too, so a new puzzle never shows a stale one
    // until the next once-a-second update.
    ListenOnEvent(GameEvent::GE_GAME_BEGIN, [this](const OrvEvent&) {
        resetHintTime();
        updateDiscount();
    });
}

void HintNode::unRegisterEvents() {
    StopListen(GameEvent::GE_GAME_BEGIN);
}

void HintNode::update(float) {
    if (!ViewManager::GetInstance()->isGameShown()) {
        return;
    }
    updateDiscount();
    updateHintAnim();
}

void HintNode::updateDiscount() {
    std::shared_ptr<HintDiscountLogic> discount =
        GameRuntime::GetInstance()->getLogicManager()->getHintDiscountLogic();
    const bool inDiscount = discount->isInDiscount();
    const int price = inDiscount ? discount->getDiscountPrice() : discount->getOriginPrice();
    SetLabelText("m_pHintCash", FormatStr("%d", price));
    m_helper.GetVar("m_pDiscountLeftTime")->setVisible(inDiscount);
    if (inDiscount) {
        SetLabelText("m_pDiscountLeftTime", SecondsToTimeString(discount->getDiscountLeftTime()));
    }
}

void HintNode::updateHintAnim() {
    const int now = QXGetCurrentSeconds();
    // 0 means that the count has not begun. Without this start value the whole clock reading would
    // pass for idle time and the nudge would play on the first update.
    if (m_nLastTime == 0) {
        m_nLastTime = now;
    }
    // The nudge wobbles the button: not with reduced motion.
    if (now - m_nLastTime >= HINT_ANIM_IDLE_TIME && !ReducedMotion::isOn()) {
        // Restarting the count spaces the nudges: idle since second 100, it plays at 110 and again
        // at 120, not on every tick in between. With reduced motion on, the count isn't restarted,
        // so a nudge may follow soon after the setting is turned off.
        m_nLastTime = now;
        PlayAnimation("hint");
    }
}

void HintNode::resetHintTime() {
    m_nLastTime = QXGetCurrentSeconds();
}

eg::PushButton* HintNode::getHintBtn() const {
    // The result is null when the node is not a push button.
    return dynamic_cast<eg::PushButton*>(m_helper.GetVar("m_pHintBtn"));
}
