/*
 * Passes the player's answer to the rating invitation on as game events and, when the player
 * agrees, as a call to the rate logic. The scene file's buttons reach onRate() and onClose()
 * through buttonAction(), and both dismiss the dialog. The reward label is filled on loading from
 * the same logic.
 */
#include "view/ccb_layers/RateLayer.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/ParamGameEvent.h"
#include "base/StringHelper.h"
#include "engine/nodes/TextNode.h"
#include "logic/LogicManager.h"
#include "logic/RateLogic.h"

namespace {

std::shared_ptr<RateLogic> rating() {
    return GameRuntime::GetInstance()->getLogicManager()->getRateLogic();
}

void dispatchWith(GameEvent::Type type, const char* key, const char* value) {
    ParamGameEvent event(type);
    event.strMap[key] = value;
    GameEvent::dispatch(event);
}

}  // namespace

RateLayer::RateLayer() {
    m_bRemoveOnDisappear = true;
}

void RateLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pCashNum", m_pCashNum);
    CCBDialog::assignMember(name, node);
}

CCBDialog::Action RateLayer::buttonAction(const std::string& name) {
    return findAction<RateLayer>(
        this, name, {{"onRate", &RateLayer::onRate}, {"onClose", &RateLayer::onClose}});
}

void RateLayer::AfterCreate() {
    CCBDialog::AfterCreate();
    preferDefaultButton({"onRate", false, "rate"});
}

void RateLayer::OnLoad() {
    if (m_pCashNum != nullptr) {
        m_pCashNum->setText(FormatStr("%d", rating()->getRewardCash()));
    }
}

void RateLayer::onRate() {
    PlayDisappear();
    // GE_RATE says where the rating was asked for ("setting" in SettingLayer), while
    // GE_RATE_LAYER_RESULT says how this dialog ended, so onClose() sends only the second.
    dispatchWith(GameEvent::GE_RATE, "from", "rate");
    dispatchWith(GameEvent::GE_RATE_LAYER_RESULT, "result", "rate");
    rating()->rate();
}

void RateLayer::onClose() {
    dispatchWith(GameEvent::GE_RATE_LAYER_RESULT, "result", "close");
    PlayDisappear();
}
