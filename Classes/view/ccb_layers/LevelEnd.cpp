/*
 * Takes a level-end screen from its confirm press to the next puzzle, asking for the interstitial
 * last.
 */
#include "view/ccb_layers/LevelEnd.h"

#include "base/GameRuntime.h"
#include "engine/controls/PushButton.h"
#include "engine/controls/TapItem.h"
#include "game/GameCtrl.h"
#include "logic/AdLogic.h"
#include "logic/LogicManager.h"
#include "view/common/CCBDialog.h"

void confirmLevelEnd(CCBDialog* screen, eg::Node* pressed, const char* from) {
    // The pressed node may be either control class. A null or any other node matches neither cast
    // and is simply not disabled.
    if (auto* button = dynamic_cast<eg::PushButton*>(pressed)) {
        button->setEnabled(false);
    } else if (auto* item = dynamic_cast<eg::TapItem*>(pressed)) {
        item->setEnabled(false);
    }
    screen->PlayDisappear();
    std::shared_ptr<GameRuntime> runtime = GameRuntime::GetInstance();
    runtime->getGameCtrl()->nextLevel();
    runtime->getLogicManager()->getAdLogic()->tryShowInterstitialAd(false, from, nullptr);
}
