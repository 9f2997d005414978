/*
 * Shows how many extra words have been gathered towards the current reward and lets the player
 * collect it once the count is full. OnLoad() reads the state from ExtraWordLogic and draws it a
 * single time, switching between a close and a collect node. onCollect() asks the logic again
 * before claiming, then closes the dialog and starts the coin's flight.
 */
#include "view/ccb_layers/ExtraWordLayer.h"

#include <algorithm>

#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/ViewFlyChangeEvent.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/TextNode.h"
#include "logic/ExtraWordLogic.h"
#include "logic/GuideLogic.h"
#include "logic/LogicManager.h"

namespace {

std::shared_ptr<ExtraWordLogic> jar() {
    return GameRuntime::GetInstance()->getLogicManager()->getExtraWordLogic();
}

}  // namespace

ExtraWordLayer::ExtraWordLayer() {
    m_bRemoveOnDisappear = true;
}

void ExtraWordLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pProgressBar", m_pProgressBar);
    bindMember(name, node, "m_pProgressInfo", m_pProgressInfo);
    bindMember(name, node, "m_pRewardCash", m_pRewardCash);
    bindMember(name, node, "m_pCloseNode", m_pCloseNode);
    bindMember(name, node, "m_pCollectNode", m_pCollectNode);
    bindMember(name, node, "m_pCoin", m_pCoin);
    CCBDialog::assignMember(name, node);
}

CCBDialog::Action ExtraWordLayer::buttonAction(const std::string& name) {
    return findAction<ExtraWordLayer>(this, name,
                                      {{"onCollect", &ExtraWordLayer::onCollect},
                                       {"onHelp", &ExtraWordLayer::onHelp},
                                       {"onClose", &ExtraWordLayer::onClose}});
}

void ExtraWordLayer::OnLoad() {
    std::shared_ptr<ExtraWordLogic> logic = jar();
    const int words = logic->getCurNum();
    const int required = logic->getCurRequire();
    // Without a stage row nothing is required and nothing can be collected: an empty bar.
    const float fill =
        required > 0 ? std::min(static_cast<float>(words) / static_cast<float>(required), 1.0f)
                     : 0.0f;
    const bool full = logic->isFull();
    if (m_pProgressInfo != nullptr) {
        // The text shows the raw count while the bar is capped: 7 of 10 words scale it to 0.7, and
        // 12 of 10 read "12/10" with the bar at 1.0.
        m_pProgressInfo->setText(FormatStr("%d/%d", words, required));
    }
    if (m_pRewardCash != nullptr) {
        m_pRewardCash->setText(FormatStr("%d", logic->getCurRewardCash()));
    }
    if (m_pProgressBar != nullptr) {
        m_pProgressBar->setScaleX(fill);
    }
    // The two nodes swap on the same flag, so exactly one of them is offered: closing while words
    // are missing, collecting when full.
    if (m_pCloseNode != nullptr) {
        m_pCloseNode->setVisible(!full);
    }
    if (m_pCollectNode != nullptr) {
        m_pCollectNode->setVisible(full);
    }
}

void ExtraWordLayer::onCollect() {
    std::shared_ptr<ExtraWordLogic> logic = jar();
    // Checked here as well as in OnLoad(), so a press that arrives while the count is not full
    // claims nothing and leaves the dialog open.
    if (!logic->isFull()) {
        return;
    }
    logic->claimReward();
    PlayDisappear();
    // The flight starts from this dialog's own coin node, right after the closing has begun.
    ViewFlyChangeEvent::flyOneCoinFrom(m_pCoin);
}

void ExtraWordLayer::onHelp() {
    GameRuntime::GetInstance()->getLogicManager()->getGuideLogic()->showType("extra_words", false);
}

void ExtraWordLayer::onClose() {
    PlayDisappear();
}
