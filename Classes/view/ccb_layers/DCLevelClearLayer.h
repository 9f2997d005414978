#pragma once

#include "view/common/CCBDialog.h"

namespace eg {
class TextNode;
}
class DailyChallengeDayNode;

// The screen after a cleared level of the daily challenge, and (from its own file) after the
// day's fifth: the day's panel plays the cleared level appearing. Only today's challenge pays
// its level reward, shown and flown to the cash counter; a missed day played later pays
// nothing. Next goes on to the day's next level, Back to the calendar on the day just played.
class DCLevelClearLayer : public CCBDialog {
public:
    DCLevelClearLayer();

    void assignMember(const std::string& name, eg::Node* node) override;
    MenuHandler resolveMenu(const std::string& name) override;
    TimelineHandler resolveTimelineCallback(const std::string& name) override;
    void OnLoad() override;
    // Where the file has no button for a key, Enter and Esc go back to the calendar.
    bool TriggerDefault() override;
    bool TriggerEscape() override;

    void onFlyCash();
    // Both act at once, without the operability test and the click.
    void onConfirm();
    void onBack();

    bool isRewardShown() const { return m_bRewardShown; }

private:
    // Closes the screen once: a second tap while it closes does nothing.
    bool leave();

    DailyChallengeDayNode* m_pDay = nullptr;
    eg::Node* m_pRewardNode = nullptr;
    eg::TextNode* m_pRewardCash = nullptr;
    eg::Node* m_pCoin = nullptr;
    bool m_bRewardShown = false;
    bool m_bLeaving = false;
};
