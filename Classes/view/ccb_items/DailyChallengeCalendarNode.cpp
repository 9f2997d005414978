/*
 * Draws one day cell from a CalendarDayData in a fixed order: update first hides all the marks and
 * numbers, then shows the ones that the day's stars, state and selection call for, and last lets
 * placeNumberAndStars set the layout. Because a cell is reused for other days, what an earlier day
 * showed or moved has to be undone by each update. The layout read from the scene is kept in
 * m_placement and serves as the base for every later move.
 */
#include "view/ccb_items/DailyChallengeCalendarNode.h"

#include "base/FatalAssert.h"
#include "base/StringHelper.h"
#include "engine/controls/PushButton.h"
#include "engine/nodes/TextNode.h"
#include "view/common/BindMember.h"

namespace {

constexpr int kMaxStars = 3;
// The selected day with stars: how far the number rises and the stars sink from the middle of
// the cell, the stars' scale, and the height of the number's room (the upper half).
constexpr float kNumberRise = 10.0f;
constexpr float kStarsDrop = 15.5f;
constexpr float kStarsScale = 0.45f;
constexpr float kNumberRoomHeight = 30.0f;

void show(eg::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

// Sets the text and also shows the label, since update has hidden all four number labels before it
// gets here.
void showDay(eg::TextNode* label, int day) {
    if (label != nullptr) {
        label->setText(FormatStr("%d", day));
        label->setVisible(true);
    }
}

}  // namespace

void DailyChallengeCalendarNode::assignMember(const std::string& name, eg::Node* node) {
    bindSceneMember(name, node, "m_pSelectBG", m_pSelectBG);
    bindSceneMember(name, node, "m_pTodayBG", m_pTodayBG);
    bindSceneMember(name, node, "m_p1Star", m_pStars[0]);
    bindSceneMember(name, node, "m_p2Star", m_pStars[1]);
    bindSceneMember(name, node, "m_p3Star", m_pStars[2]);
    bindSceneMember(name, node, "m_pDayNode", m_pDayNode);
    bindSceneMember(name, node, "m_pPastDay", m_pPastDay);
    bindSceneMember(name, node, "m_pTodayDay", m_pTodayDay);
    bindSceneMember(name, node, "m_pFutureDay", m_pFutureDay);
    bindSceneMember(name, node, "m_pSelectDay", m_pSelectDay);
    bindSceneMember(name, node, "m_pClickBtn", m_pClickBtn);
    CCBAnimNode::assignMember(name, node);
}

void DailyChallengeCalendarNode::update(const DailyChallengeCalendarLayer::CalendarDayData& data) {
    // 1–2.
    if (m_pClickBtn != nullptr) {
        // The tag holds the day of the month, so the click can be traced to its day although cells
        // change days.
        m_pClickBtn->setTag(data.day);
    }
    for (eg::Node* node :
         {m_pSelectBG, m_pTodayBG, m_pStars[0], m_pStars[1], m_pStars[2], m_pDayNode}) {
        show(node, false);
    }
    for (eg::TextNode* label : {m_pPastDay, m_pTodayDay, m_pFutureDay, m_pSelectDay}) {
        show(label, false);
    }
    // 3. A day with stars shows them instead of its number.
    if (data.stars > kMaxStars) {
        // The count is used as an index into the three star nodes below, so 4 would reach past the
        // array.
        QX_FATAL("starNum does nor right");
    }
    if (data.stars < 1) {
        show(m_pDayNode, true);
        if (!data.selected) {
            // Indexed by data.state, so the order here must follow the numeric values of that
            // enum. A selected day skips this, as m_pSelectDay draws the number instead and two
            // numbers would overlap.
            eg::TextNode* const byState[] = {m_pPastDay, m_pTodayDay, m_pFutureDay};
            showDay(byState[data.state], data.day);
        }
    } else {
        // Each node stands for a whole count, not for a single star: 2 stars show m_pStars[1]
        // alone.
        show(m_pStars[data.stars - 1], true);
    }
    // 4–5.
    show(m_pTodayBG, data.state == DailyChallengeCalendarLayer::CalendarDayData::TODAY);
    if (data.selected) {
        show(m_pSelectBG, true);
        showDay(m_pSelectDay, data.day);
    }
    // Called with false too, so that a cell moved for an earlier selected day goes back to its
    // scene layout.
    placeNumberAndStars(data.selected && data.stars >= 1);
}

void DailyChallengeCalendarNode::placeNumberAndStars(bool together) {
    // These two nodes supply the base layout; without either one nothing is moved.
    if (m_pSelectDay == nullptr || m_pStars[0] == nullptr) {
        return;
    }
    // Read once, before the first move. Reading it again later would take the raised number as the
    // base, and the number would climb by another 10 at each selection.
    if (!m_placement) {
        m_placement =
            Placement{m_pSelectDay->position(), m_pSelectDay->fitWidth(), m_pSelectDay->fitHeight(),
                      m_pStars[0]->position(), m_pStars[0]->scale()};
    }
    const Placement& at = *m_placement;
    // With both nodes at y 40 in the scene, the number goes up to 50 and the stars go down to
    // 24.5.
    const float rise = together ? kNumberRise : 0.0f;
    m_pSelectDay->setPosition(at.number.x, at.number.y + rise);
    if (together) {
        m_pSelectDay->setFitRoom(at.numberFitWidth, kNumberRoomHeight);
    } else {
        m_pSelectDay->setFitRoom(at.numberFitWidth, at.numberFitHeight);
    }
    // All three star nodes take the position and scale of the first. A scene scale of 0.8 becomes
    // 0.8 * 0.45 = 0.36 when the number is shown as well.
    for (eg::Node* stars : m_pStars) {
        if (stars != nullptr) {
            stars->setPosition(at.stars.x, at.stars.y - (together ? kStarsDrop : 0.0f));
            stars->setScale(together ? at.starsScale * kStarsScale : at.starsScale);
        }
    }
}
