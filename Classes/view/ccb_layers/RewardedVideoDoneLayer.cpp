#include "view/ccb_layers/RewardedVideoDoneLayer.h"

#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/ViewFlyChangeEvent.h"
#include "engine/nodes/TextNode.h"
#include "logic/LogicManager.h"
#include "logic/RewardedVideoLogic.h"

namespace {

std::shared_ptr<RewardedVideoLogic> videos() {
    return GameRuntime::GetInstance()->getLogicManager()->getRewardedVideoLogic();
}

}  // namespace

RewardedVideoDoneLayer::RewardedVideoDoneLayer() {
    m_bRemoveOnDisappear = true;
}

void RewardedVideoDoneLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pCoin", m_pCoin);
    bindMember(name, node, "m_pCashNum", m_pCashNum);
    CCBDialog::assignMember(name, node);
}

void RewardedVideoDoneLayer::AfterCreate() {
    CCBDialog::AfterCreate();
    const KeyButton collect{"onCollect", false, "collect"};
    setKeyButtons({collect}, {collect});
}

CCBDialog::Action RewardedVideoDoneLayer::buttonAction(const std::string& name) {
    return findAction<RewardedVideoDoneLayer>(this, name,
                                              {{"onCollect", &RewardedVideoDoneLayer::onCollect}});
}

void RewardedVideoDoneLayer::OnLoad() {
    m_bCollected = false;
    if (m_pCashNum != nullptr) {
        m_pCashNum->setText(FormatStr("%d", videos()->getPendingReward()));
    }
}

void RewardedVideoDoneLayer::onCollect() {
    // The closing timeline blocks a second tap; a key pressed in the same frame must not pay
    // twice either.
    if (m_bCollected) {
        return;
    }
    m_bCollected = true;
    videos()->claim();
    ViewFlyChangeEvent::flyOneCoinFrom(m_pCoin);
    PlayDisappear();
}
