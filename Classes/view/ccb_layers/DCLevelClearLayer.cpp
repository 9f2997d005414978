/*
 * Ends a daily challenge level: OnLoad shows the day, decides whether a reward is due and pays it,
 * and the timeline later flies the coin under the same m_bRewardShown flag. Next and Back both
 * pass through leave(), which lets only the first of them act. The keys fall back to Back when the
 * base dialog does not handle them.
 */
#include "view/ccb_layers/DCLevelClearLayer.h"

#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "base/ViewFlyChangeEvent.h"
#include "engine/nodes/TextNode.h"
#include "game/GameCtrl.h"
#include "help/DateHelp.h"
#include "logic/AdLogic.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/LogicManager.h"
#include "view/ccb_items/DailyChallengeDayNode.h"
#include "view/common/ViewManager.h"

DCLevelClearLayer::DCLevelClearLayer() {
    m_bRemoveOnDisappear = true;
}

void DCLevelClearLayer::assignMember(const std::string& name, eg::Node* node) {
    bindMember(name, node, "m_pDay", m_pDay);
    bindMember(name, node, "m_pRewardNode", m_pRewardNode);
    bindMember(name, node, "m_pRewardCash", m_pRewardCash);
    bindMember(name, node, "m_pCoin", m_pCoin);
    CCBDialog::assignMember(name, node);
}

eg::SceneFileOwner::MenuHandler DCLevelClearLayer::resolveMenu(const std::string& name) {
    if (name == "onConfirm") {
        return [this](eg::Node*) { onConfirm(); };
    }
    if (name == "onBack") {
        return [this](eg::Node*) { onBack(); };
    }
    return CCBDialog::resolveMenu(name);
}

eg::SceneFileOwner::TimelineHandler DCLevelClearLayer::resolveTimelineCallback(
    const std::string& name) {
    if (name == "onFlyCash") {
        return [this](eg::Node*) { onFlyCash(); };
    }
    return CCBDialog::resolveTimelineCallback(name);
}

void DCLevelClearLayer::OnLoad() {
    // Reset on each load, as leave() would otherwise refuse for good once the screen has been
    // left.
    m_bLeaving = false;
    std::shared_ptr<GameRuntime> runtime = GameRuntime::GetInstance();
    const std::tm& date = runtime->getGameCtrl()->getDCDate();
    if (m_pDay != nullptr) {
        m_pDay->update(date, true);
    }
    // Only today's challenge pays.
    m_bRewardShown = DateHelp::getDayDistance(date, DateHelp::today()) == 0;
    if (m_pRewardNode != nullptr) {
        m_pRewardNode->setVisible(m_bRewardShown);
    }
    if (!m_bRewardShown) {
        return;
    }
    // Pays and returns the amount in one call, so it must run even if the label is missing.
    const int cash = runtime->getLogicManager()->getDailyChallengeLogic()->giveCurLevelReward();
    if (m_pRewardCash != nullptr) {
        m_pRewardCash->setText(FormatStr("+%d", cash));
    }
}

void DCLevelClearLayer::onFlyCash() {
    if (m_bRewardShown) {
        ViewFlyChangeEvent::flyOneCoinFrom(m_pCoin);
    }
}

void DCLevelClearLayer::onConfirm() {
    // A refused leave() means the screen is already closing. Without this test a double tap could
    // advance two levels, or advance and open the calendar as well.
    if (!leave()) {
        return;
    }
    std::shared_ptr<GameRuntime> runtime = GameRuntime::GetInstance();
    runtime->getGameCtrl()->nextLevel();
    runtime->getLogicManager()->getAdLogic()->tryShowInterstitialAd(0, "DCLevelClear", nullptr);
}

void DCLevelClearLayer::onBack() {
    if (!leave()) {
        return;
    }
    ViewManager::GetInstance()->showDCCalendar(false);
}

bool DCLevelClearLayer::leave() {
    if (m_bLeaving) {
        return false;
    }
    // Set before the closing starts, so that a further call finds the flag already up.
    m_bLeaving = true;
    PlayDisappear();
    return true;
}

bool DCLevelClearLayer::TriggerDefault() {
    // The base dialog gets the key first; onBack is pressed only if that returns false, so one key
    // press never does both.
    return CCBDialog::TriggerDefault() || PressCallback("onBack");
}

bool DCLevelClearLayer::TriggerEscape() {
    return CCBDialog::TriggerEscape() || PressCallback("onBack");
}
