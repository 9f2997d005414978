/*
 * Turns the pause menu's buttons and letter keys into actions on the running puzzle. Closing,
 * settings and help only dismiss the menu and leave the puzzle running, while the three ways out
 * go through leaveFor, which quits it before another screen opens.
 */
#include "view/ccb_layers/PauseLayer.h"

#include "base/GameRuntime.h"
#include "game/GameCtrl.h"
#include "logic/GuideLogic.h"
#include "logic/LogicManager.h"
#include "view/common/ViewManager.h"

namespace {

std::shared_ptr<GameCtrl> gameCtrl() {
    return GameRuntime::GetInstance()->getGameCtrl();
}

std::shared_ptr<GuideLogic> guideLogic() {
    return GameRuntime::GetInstance()->getLogicManager()->getGuideLogic();
}

ViewManager* views() {
    return ViewManager::GetInstance();
}

}  // namespace

void PauseLayer::AfterCreate() {
    m_keys = std::make_unique<TopDialogKeys>(this, [this](int code) { onKey(code); });
}

void PauseLayer::onKey(int code) {
    // These are button names, not the callback names listed in buttonAction. A key code matches at
    // most one entry, so the loop presses one button or none.
    static const std::pair<int, const char*> kButtons[] = {
        {'S', "settings"}, {'H', "help"}, {'L', "levels"}, {'C', "calendar"}, {'M', "home"}};
    for (const auto& [key, name] : kButtons) {
        if (code == key) {
            PressNamed(name);
        }
    }
}

PauseLayer::PauseLayer() {
    m_bRemoveOnDisappear = true;
}

CCBDialog::Action PauseLayer::buttonAction(const std::string& name) {
    return findAction<PauseLayer>(this, name,
                                  {{"onClose", &PauseLayer::onClose},
                                   {"onSetting", &PauseLayer::onSetting},
                                   {"onHome", &PauseLayer::onHome},
                                   {"onChapter", &PauseLayer::onChapter},
                                   {"onDailyChallenge", &PauseLayer::onDailyChallenge},
                                   {"onHelp", &PauseLayer::onHelp},
                                   {"onHelpDC", &PauseLayer::onHelpDC}});
}

void PauseLayer::onClose() {
    PlayDisappear();
}

void PauseLayer::onSetting() {
    PlayDisappear();
    views()->showSetting();
}

void PauseLayer::onHome() {
    // The screen is passed as a function and not opened here, because leaveFor must quit the
    // puzzle first.
    leaveFor([] { return views()->showMain(); });
}

void PauseLayer::onChapter() {
    leaveFor([] { return views()->showLevelList(); });
}

void PauseLayer::onDailyChallenge() {
    leaveFor([] { return views()->showDCCalendar(false); });
}

void PauseLayer::onHelp() {
    PlayDisappear();
    guideLogic()->showAll();
}

void PauseLayer::onHelpDC() {
    // Like onHelp this does not quit the puzzle, but it asks for the "challenge" guide alone.
    PlayDisappear();
    guideLogic()->showType("challenge", false);
}

void PauseLayer::leaveFor(const std::function<CCBDialog*()>& show) {
    PlayDisappear();
    // The old puzzle is ended before show runs, so the next screen does not open over a running
    // one. If show returns null, nothing has taken the puzzle's place, and startPuzzle fills the
    // gap.
    gameCtrl()->quit();
    if (show() == nullptr) {
        gameCtrl()->startPuzzle();
    }
}
