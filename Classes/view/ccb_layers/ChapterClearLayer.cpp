/*
 * Shows the end of a chapter and settles its reward while loading. OnLoad decides once whether a
 * reward is due and keeps the answer in m_bRewarded, which then governs the reward node, the
 * payment and the coin. The cash is thus paid before the timeline lets the coin fly, and
 * confirming only hands over to confirmLevelEnd.
 */
#include "view/ccb_layers/ChapterClearLayer.h"

#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/ViewFlyChangeEvent.h"
#include "engine/nodes/TextNode.h"
#include "game/GameCtrl.h"
#include "game/RegularRunningPuzzle.h"
#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "view/ccb_layers/LevelEnd.h"

namespace {

// The solved puzzle was the player's newest level, so its chapter pays now.
bool solvedNewestLevel() {
    // Null when no puzzle runs or it is not a regular one; both count as not rewarded.
    auto regular = std::dynamic_pointer_cast<RegularRunningPuzzle>(
        GameRuntime::GetInstance()->getGameCtrl()->getRunningPuzzle());
    return regular != nullptr && regular->isLastLevel();
}

}  // namespace

ChapterClearLayer::ChapterClearLayer() {
    m_bRemoveOnDisappear = true;
}

void ChapterClearLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pRewardNode", m_pRewardNode);
    bindMember(name, node, "m_pRewardCash", m_pRewardCash);
    bindMember(name, node, "m_pCoin", m_pCoin);
    CCBDialog::assignMember(name, node);
}

eg::SceneFileOwner::ControlHandler ChapterClearLayer::resolveControl(const std::string& name) {
    if (name == "onConfirm") {
        return [this](eg::Node* sender, std::uint32_t) { onConfirm(sender); };
    }
    return CCBDialog::resolveControl(name);
}

eg::SceneFileOwner::TimelineHandler ChapterClearLayer::resolveTimelineCallback(
    const std::string& name) {
    if (name == "onFlyCash") {
        return [this](eg::Node*) { onFlyCash(); };
    }
    return CCBDialog::resolveTimelineCallback(name);
}

void ChapterClearLayer::OnLoad() {
    // Kept in a member because the timeline calls onFlyCash later, and the coin must agree with
    // what was paid here.
    m_bRewarded = solvedNewestLevel();
    if (m_pRewardNode != nullptr) {
        m_pRewardNode->setVisible(m_bRewarded);
    }
    if (!m_bRewarded) {
        return;
    }
    std::shared_ptr<GameRuntime> runtime = GameRuntime::GetInstance();
    const int endLevel = runtime->getClientStoreData()->getUserData()->getPlayingLevel();
    // This call pays as well as returning the amount, so it stays outside the label's null test: a
    // scene without the label must still pay.
    const int cash =
        runtime->getLogicManager()->getChapterLogic()->giveChapterRewardByEndLevel(endLevel);
    if (m_pRewardCash != nullptr) {
        m_pRewardCash->setText(FormatStr("+%d", cash));
    }
}

void ChapterClearLayer::onFlyCash() {
    if (m_bRewarded) {
        ViewFlyChangeEvent::flyOneCoinFrom(m_pCoin);
    }
}

void ChapterClearLayer::onConfirm(eg::Node* sender) {
    OnButtonClick(sender);
    confirmLevelEnd(this, sender, "ChapterClear");
}
