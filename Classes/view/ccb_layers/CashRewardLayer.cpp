/*
 * Runs a reward dialog whose details come from a subclass. Loading shows rewardCash(); the button
 * named by collectCallback() leads to onCollect, which pays, flies the coin, closes and then calls
 * afterCollect.
 */
#include "view/ccb_layers/CashRewardLayer.h"

#include "base/StringHelper.h"
#include "base/ViewFlyChangeEvent.h"
#include "engine/nodes/TextNode.h"

CashRewardLayer::CashRewardLayer() {
    m_bRemoveOnDisappear = true;
}

void CashRewardLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pCoin", m_pCoin);
    bindMember(name, node, "m_pCashNum", m_pCashNum);
    CCBDialog::assignMember(name, node);
}

CCBDialog::Action CashRewardLayer::buttonAction(const std::string& name) {
    if (name == collectCallback()) {
        return [this] { onCollect(); };
    }
    return {};
}

void CashRewardLayer::AfterCreate() {
    CCBDialog::AfterCreate();
    // The names come from virtual methods, so this cannot move to the constructor, where a
    // subclass's overrides are not yet in effect.
    const KeyButton collect{collectCallback(), false, collectButton()};
    setKeyButtons({collect}, {collect});
}

void CashRewardLayer::OnLoad() {
    m_bCollected = false;
    if (m_pCashNum != nullptr) {
        m_pCashNum->setText(FormatStr("%d", rewardCash()));
    }
}

void CashRewardLayer::onCollect() {
    // The closing timeline blocks a second tap; a key pressed in the same frame must not pay
    // twice either.
    if (m_bCollected) {
        return;
    }
    // Set before paying, so that a call arriving while pay() runs is stopped too.
    m_bCollected = true;
    pay();
    ViewFlyChangeEvent::flyOneCoinFrom(m_pCoin);
    PlayDisappear();
    afterCollect();
}
