#pragma once

#include <memory>

#include "view/common/CCBDialog.h"
#include "view/common/TopDialogKeys.h"

// The pause menu over a puzzle, for a regular level and for a daily challenge: each file
// carries the buttons that make sense for its puzzle (continue, settings, help, and the way
// out to the main screen, the level list or the calendar).
class PauseLayer : public CCBDialog {
public:
    PauseLayer();

    // Letter keys for the buttons beyond Continue (Enter) and Esc: S settings, H how to play,
    // L levels, C calendar, M the main screen.
    void AfterCreate() override;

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
    void onKey(int code);

    std::unique_ptr<TopDialogKeys> m_keys;
};
