#pragma once

#include <ctime>

#include "view/common/CCBAnimNode.h"

namespace eg {
class TextNode;
}

// The bubble over a medal of the calendar that is not earned yet: how many of the month's
// stars the player has and how many the medal asks for. An earned medal shows no bubble.
class DCMedalTipNode : public CCBAnimNode {
public:
    // The per-frame update(float) stays callable beside this class's own update.
    using eg::Node::update;
    static constexpr const char* FILE = "ccbs/items/challenge_calendar_medal_tip.ccbi";
    // The medals, by index.
    enum Type { BRONZE = 0, SILVER = 1, GOLD = 2 };

    void assignMember(const std::string& name, eg::Node* node) override;
    // Shows the progress towards `medal` in `date`'s month.
    void update(int medal, const std::tm& date);

private:
    eg::Node* m_pMedals[3] = {};
    eg::TextNode* m_pUnearnedTitle = nullptr;
    eg::TextNode* m_pEarnedTitle = nullptr;
    eg::TextNode* m_pStarProgress = nullptr;
};
