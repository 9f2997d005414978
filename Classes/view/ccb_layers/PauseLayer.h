#pragma once

#include "view/common/CCBDialog.h"

// The pause menu over a puzzle, for a regular level and for a daily challenge: each file
// carries the buttons that make sense for its puzzle (continue, settings, help, and the way
// out to the main screen, the level list or the calendar).
class PauseLayer : public CCBDialog {
public:
    PauseLayer();

    void onClose();
    void onSetting();
    void onHome();
    void onChapter();
    void onDailyChallenge();
    void onHelp();
    void onHelpDC();

protected:
    Action buttonAction(const std::string& name) override;

private:
    // Quits the puzzle for the screen `show` opens. While that screen is not part of the game
    // yet (it answers with a tip), the player's current level opens again instead.
    void leaveFor(const std::function<CCBDialog*()>& show);
};
