/*
 * Translates one number, how many levels of the day are cleared, into a timeline for each star and
 * each level mark. update asks the daily challenge logic for that number, and starTimeline and
 * levelTimeline compare it with each level, counted from 1. The animate flag changes just the
 * level equal to the count; the others take their resting look.
 */
#include "view/ccb_items/DailyChallengeDayNode.h"

#include <string>

#include "base/GameRuntime.h"
#include "engine/nodes/TextNode.h"
#include "help/DateHelp.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/LogicManager.h"
#include "view/common/BindMember.h"

namespace {

void play(CCBAnimNode* mark, const char* timeline) {
    if (mark != nullptr) {
        mark->PlayAnimation(timeline);
    }
}

// The timeline of star slot for level `level`, with `cleared` levels of the day cleared.
const char* starTimeline(int level, int cleared, bool animate) {
    // With 3 levels cleared and animate on, a star for level 2 plays "played", one for level 3
    // "appear_before" and one for level 5 "not_played".
    if (level > cleared) {
        return "not_played";
    }
    return animate && level == cleared ? "appear_before" : "played";
}

// The timeline of the mark of level `level`.
const char* levelTimeline(int level, int cleared, bool animate) {
    // A star level has its own look while uncleared and while appearing, but shares "played" with
    // the others once it stands.
    const bool star = DailyChallengeLogic::isStarLevel(level);
    if (level > cleared) {
        return star ? "not_played_star" : "not_played";
    }
    // With nothing cleared the count is 0, which no level equals, so animate then has no effect.
    if (animate && level == cleared) {
        return star ? "appear_star" : "appear";
    }
    return "played";
}

}  // namespace

void DailyChallengeDayNode::assignMember(const std::string& name, eg::Node* node) {
    bindSceneMember(name, node, "m_pDate0", m_pDate0);
    bindSceneMember(name, node, "m_pDate1", m_pDate1);
    for (int i = 0; i < STAR_SLOTS; ++i) {
        bindSceneMember(name, node, ("m_pStar" + std::to_string(i)).c_str(), m_pStars[i]);
    }
    for (int i = 0; i < LEVEL_MARKS; ++i) {
        bindSceneMember(name, node, ("m_pLevel" + std::to_string(i)).c_str(), m_pLevels[i]);
    }
    CCBAnimNode::assignMember(name, node);
}

void DailyChallengeDayNode::update(const std::tm& date, bool animate) {
    // 1.
    const std::string title = DateHelp::format(date, "%B %e");
    for (eg::TextNode* label : {m_pDate0, m_pDate1}) {
        if (label != nullptr) {
            label->setText(title);
        }
    }
    // 2.
    const int cleared =
        GameRuntime::GetInstance()->getLogicManager()->getDailyChallengeLogic()->getLevel(
            date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    // 3. The star levels take the star slots in order.
    int slot = 0;
    // The slot limit keeps the index inside m_pStars should isStarLevel accept more than three
    // levels. If levels 1, 3 and 5 were star levels, they would take slots 0, 1 and 2.
    for (int level = 1; level <= LEVEL_MARKS && slot < STAR_SLOTS; ++level) {
        if (DailyChallengeLogic::isStarLevel(level)) {
            // The slot advances even when its node is null, so a missing star doesn't shift the
            // later ones.
            play(m_pStars[slot++], starTimeline(level, cleared, animate));
        }
    }
    // 4.
    for (int level = 1; level <= LEVEL_MARKS; ++level) {
        play(m_pLevels[level - 1], levelTimeline(level, cleared, animate));
    }
}
