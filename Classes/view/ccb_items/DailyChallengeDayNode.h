#pragma once

#include <ctime>

#include "view/common/CCBAnimNode.h"

namespace eg {
class TextNode;
}

// The panel of one day of the daily challenge: its date, the three stars its levels earn and
// a mark for each of its five levels. On the calendar it shows the selected day as it stands;
// on the day-clear screen it plays the level just cleared (and the star it earned) appearing.
class DailyChallengeDayNode : public CCBAnimNode {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    static constexpr int STAR_SLOTS = 3;
    static constexpr int LEVEL_MARKS = 5;

    void assignMember(const std::string& name, eg::Node* node) override;
    // Shows `date`; with `animate` the newest cleared level appears instead of standing.
    void update(const std::tm& date, bool animate);

    CCBAnimNode* getStar(int slot) const { return m_pStars[slot]; }
    CCBAnimNode* getLevelMark(int mark) const { return m_pLevels[mark]; }

private:
    eg::TextNode* m_pDate0 = nullptr;
    eg::TextNode* m_pDate1 = nullptr;
    CCBAnimNode* m_pStars[STAR_SLOTS] = {};
    CCBAnimNode* m_pLevels[LEVEL_MARKS] = {};
};
