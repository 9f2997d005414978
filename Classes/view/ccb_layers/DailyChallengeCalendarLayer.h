#pragma once

#include <ctime>
#include <memory>

#include "engine/core/Vec2.h"
#include "view/common/CCBDialog.h"
#include "view/common/OpenedWith.h"

namespace eg {
class PushButton;
class TextNode;
}  // namespace eg
class CCBAnimNode;
class DailyChallengeCalendarNode;
class DailyChallengeDayNode;
class DCMedalTipNode;
class TopDialogKeys;

// The daily challenge's calendar: one month as a grid of days with the stars each day has
// earned, the month's medals, the selected day's panel and the button that fits it — play
// today or a day already bought, buy a missed day, or the mark of a finished day. The player
// pages back six months and forward to the current one; days still to come cannot be chosen.
// Keys: the arrows move the selected day, Enter plays it, PageUp/PageDown change month, Esc
// closes.
class DailyChallengeCalendarLayer : public CCBDialog, public OpenedWith<bool> {
public:
    // What one cell of the grid shows.
    struct CalendarDayData {
        enum State { PAST = 0, TODAY = 1, FUTURE = 2 };
        int day = 1;
        int state = PAST;
        bool selected = false;
        int stars = 0;
    };
    // Months the player may page back from the current one.
    static constexpr int MONTHS_BACK = 6;

    DailyChallengeCalendarLayer();
    ~DailyChallengeCalendarLayer() override;

    void assignMember(const std::string& name, eg::Node* node) override;
    MenuHandler resolveMenu(const std::string& name) override;
    void AfterCreate() override;
    // Enter plays the selected day (buying it first when it is a missed day).
    bool TriggerDefault() override;

    // Selects today (`today`), or else the day last started.
    void show(bool today) override;
    void updateInfo();
    void updateMonthInfo();
    void updateMedalInfo();
    void updateCalendarInfo();
    void updateDayInfo();
    void updatePlayButton();
    // Where the cell of `date` goes inside "m_pCalendar".
    eg::Vec2 calcPos(const std::tm& date) const;

    void onPrevMonth();
    void onNextMonth();
    void onSelectMDay(eg::Node* sender);
    void onPlay();
    void onPlayExpire();
    void onClose();
    void onHelp();
    void onMedal(eg::Node* sender);
    void onMedalCancel();

    const std::tm& getSelectedDate() const { return m_selected; }
    DCMedalTipNode* getMedalTip() const { return m_pMedalTip; }

protected:
    Action buttonAction(const std::string& name) override;

private:
    // Moves the selection to `date` (normalised), then shows it.
    void select(std::tm date);
    // Changes the month by `step`, keeping the day where the new month has it.
    void changeMonth(int step);
    DailyChallengeCalendarNode* createDayNode();
    void onKey(int code);

    eg::TextNode* m_pMonth = nullptr;
    eg::PushButton* m_pPrevMonth = nullptr;
    eg::PushButton* m_pNextMonth = nullptr;
    CCBAnimNode* m_pMedals[3] = {};
    eg::PushButton* m_pMedalCancel = nullptr;
    eg::Node* m_pCalendar = nullptr;
    DailyChallengeDayNode* m_pDay = nullptr;
    eg::Node* m_pPlayNode = nullptr;
    eg::Node* m_pPlayExpireNode = nullptr;
    eg::Node* m_pSolvedNode = nullptr;
    eg::TextNode* m_pExpireCash = nullptr;

    std::tm m_selected{};
    DCMedalTipNode* m_pMedalTip = nullptr;
    std::unique_ptr<TopDialogKeys> m_keys;
};
