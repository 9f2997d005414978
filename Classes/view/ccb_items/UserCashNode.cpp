/*
 * Keeps a cash label that may lag behind the real balance: m_nCash is the amount shown, while the
 * balance is read from the user data when needed. A balance change goes through onInfoUpdate,
 * which may hold a gain back; a fly request goes through addCash, which sends the coins and then
 * counts from m_nCash to the balance.
 */
#include "view/ccb_items/UserCashNode.h"

#include "audio/QXAudioManager.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/UIDataChangeEvent.h"
#include "base/ViewFlyChangeEvent.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "view/common/QXCCBCache.h"
#include "view/common/SimpleAnim.h"

namespace {

int currentCash() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData()->getCash();
}

}  // namespace

void UserCashNode::onEnter() {
    CCBAnimNode::onEnter();
    update();
}

void UserCashNode::registerEvents() {
    ListenOnEvent(UIDataChangeEvent::UI_FLY_CASH,
                  [this](const OrvEvent& event) { addCash(event); });
    ListenOnEvent(GameEvent::GE_CASH_CHANGED, [this](const OrvEvent&) { onInfoUpdate(); });
    // Catches up with changes made while the node was not listening.
    update();
}

void UserCashNode::unRegisterEvents() {
    StopListen(UIDataChangeEvent::UI_FLY_CASH);
    StopListen(GameEvent::GE_CASH_CHANGED);
}

void UserCashNode::update() {
    setCash(currentCash());
}

void UserCashNode::setCash(int cash) {
    m_nCash = cash;
    SetLabelText("m_pCash", NumberWithThousandSep(cash));
}

void UserCashNode::onInfoUpdate() {
    const int cash = currentCash();
    // In fly mode a gain is held back so that the label can count up later. With 100 shown, a
    // balance of 150 leaves 100 standing until addCash runs, while a balance of 80 shows at once.
    if (cash < m_nCash || !m_bFlyMode) {
        setCash(cash);
    }
}

void UserCashNode::addCash(const OrvEvent& event) {
    if (!isVisible()) {
        return;
    }
    const auto* fly = dynamic_cast<const ViewFlyChangeEvent*>(&event);
    if (fly == nullptr) {
        return;
    }
    const float duration =
        playCashFlyAnim(fly->startPos, fly->parentNode, fly->spriteCount, fly->startDelay);
    addCashNum(duration);
}

float UserCashNode::playCashFlyAnim(eg::Vec2 start, eg::Node* parent, int count, float delay) {
    eg::Node* into = parent != nullptr ? parent : this;
    const eg::Vec2 target = m_helper.GetVar("m_pCash")->worldPosition();
    float firstDuration = 0;
    for (int i = 0; i < count; ++i) {
        eg::Node* coin = QXCCBCache::LoadCCB(COIN_FILE);
        // Starts are spread by i / count: four coins leave 0, 0.25, 0.5 and 0.75 seconds after the
        // delay. With a count of 0 nothing flies and the result stays 0.
        const float duration = SimpleAnim::playFly(
            coin, into, start, target, delay + static_cast<float>(i) / static_cast<float>(count));
        if (i == 0) {
            firstDuration = duration;
        }
    }
    QXAudioManager::playEffect("coin_fly", 0);
    return firstDuration;
}

void UserCashNode::addCashNum(float delay) {
    SimpleAnim::playCount(
        this, delay, COUNT_DURATION, COUNT_EASE_RATE, m_nCash, currentCash(),
        [this](int cash) { setCash(cash); }, [this] { PlayAnimation("AddExp"); });
}
