#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "view/ccb_layers/DailyChallengeCalendarLayer.h"
#include "view/common/CCBAnimNode.h"

namespace eg {
class PushButton;
class TextNode;
}  // namespace eg

// One day of the calendar's month grid: its number in the look of a past day, today or a day
// still to come, or instead the stars the day has earned, with marks for today and for the
// selected day. Cells are pooled and handed out again for every month shown, so `update` sets
// everything a cell shows.
class DailyChallengeCalendarNode : public CCBAnimNode {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    static constexpr const char* FILE = "ccbs/items/challenge_calendar_node.ccbi";

    void assignMember(const std::string& name, eg::Node* node) override;
    void update(const DailyChallengeCalendarLayer::CalendarDayData& data);

    eg::PushButton* getClickBtn() const { return m_pClickBtn; }

private:
    // Where the file places the selected day's number and the star marks, and the number's
    // fit room, read at the first update (cells are pooled: each update starts from these).
    struct Placement {
        eg::Vec2 number;
        float numberFitWidth = 0;
        float numberFitHeight = 0;
        eg::Vec2 stars;
        float starsScale = 1;
    };

    // A selected day with stars shows both: the number in the cell's upper half and the
    // stars, smaller, in its lower half, so neither is drawn over the other; otherwise both
    // stand where the file places them.
    void placeNumberAndStars(bool together);

    std::optional<Placement> m_placement;
    eg::Node* m_pSelectBG = nullptr;
    eg::Node* m_pTodayBG = nullptr;
    eg::Node* m_pStars[3] = {};
    eg::Node* m_pDayNode = nullptr;
    eg::TextNode* m_pPastDay = nullptr;
    eg::TextNode* m_pTodayDay = nullptr;
    eg::TextNode* m_pFutureDay = nullptr;
    eg::TextNode* m_pSelectDay = nullptr;
    eg::PushButton* m_pClickBtn = nullptr;
};
