/*
 * Turns the month's star count and the configured star threshold of a medal into the state of the
 * bubble. assignMember fills the node pointers by name, and update then decides whether the whole
 * node shows, writes the "stars/needed" text and leaves one medal picture visible.
 */
#include "view/ccb_items/DCMedalTipNode.h"

#include <string>
#include <vector>

#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "engine/nodes/TextNode.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/LogicManager.h"
#include "table/GameConfig.h"
#include "view/common/BindMember.h"

void DCMedalTipNode::assignMember(const std::string& name, eg::Node* node) {
    for (int i = 0; i < 3; ++i) {
        bindSceneMember(name, node, ("m_pMedal" + std::to_string(i)).c_str(), m_pMedals[i]);
    }
    bindSceneMember(name, node, "m_pUnearnedTitle", m_pUnearnedTitle);
    bindSceneMember(name, node, "m_pEarnedTitle", m_pEarnedTitle);
    bindSceneMember(name, node, "m_pStarProgress", m_pStarProgress);
    CCBAnimNode::assignMember(name, node);
}

void DCMedalTipNode::update(int medal, const std::tm& date) {
    // tm_year counts from 1900 and tm_mon from 0: March 2024 is stored as 124 and 2 and asked for
    // as 2024 and 3.
    const int stars =
        GameRuntime::GetInstance()->getLogicManager()->getDailyChallengeLogic()->getStarNum(
            date.tm_year + 1900, date.tm_mon + 1);
    const std::vector<int> thresholds = GameConfig::getInstacne()->getIntVec("dailyChallengeStars");
    // A medal outside the configured list needs 0 stars, and a count of zero or more is not below
    // that, so the bubble stays hidden. With thresholds 10, 20, 30, medal 1 and 12 stars show
    // "12/20".
    const int needed =
        medal >= 0 && medal < static_cast<int>(thresholds.size()) ? thresholds[medal] : 0;
    setVisible(stars < needed);
    if (m_pStarProgress != nullptr) {
        m_pStarProgress->setText(FormatStr("%d/%d", stars, needed));
    }
    for (int i = 0; i < 3; ++i) {
        if (m_pMedals[i] != nullptr) {
            m_pMedals[i]->setVisible(i == medal);
        }
    }
}
