/*
 * At the start of a game, opens the daily challenge announcement if a type 0 puzzle is in play,
 * the playing level is exactly the configured unlock level and the stored flag is still unset. The
 * flag is what keeps a later game start from announcing again.
 */
#include "logic/NewFeatureLogic.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "game/GameCtrl.h"
#include "game/RunningPuzzle.h"
#include "store/ClientStoreData.h"
#include "store/DailyChallengeData.h"
#include "store/UserData.h"
#include "table/GameConfig.h"
#include "view/common/ViewManager.h"

std::shared_ptr<NewFeatureLogic> NewFeatureLogic::create() {
    return std::make_shared<NewFeatureLogic>();
}

void NewFeatureLogic::showNewFeature() {
    std::shared_ptr<GameRuntime> runtime = GameRuntime::GetInstance();
    const std::shared_ptr<RunningPuzzle>& puzzle = runtime->getGameCtrl()->getRunningPuzzle();
    if (puzzle == nullptr || puzzle->getType() != 0) {
        return;
    }
    const int unlockLevel = GameConfig::getInstacne()->getInt("dailyChallengeUnlockLevel");
    // The match is exact: with an unlock level of 20, playing level 19 or 21 announces nothing.
    if (runtime->getClientStoreData()->getUserData()->getPlayingLevel() != unlockLevel) {
        return;
    }
    std::shared_ptr<DailyChallengeData> days =
        runtime->getClientStoreData()->getDailyChallengeData();
    if (days->isNewFeatureShowed()) {
        return;
    }
    // Set before the pop-up is queued, so another game start while it still waits does not queue a
    // second one.
    days->setNewFeatureShowed(true);
    // Queued like the other prompts, so a daily bonus due at the same start comes first.
    ViewManager::GetInstance()->show("challenge_feature");
}

void NewFeatureLogic::registerEvents() {
    ListenOnEvent(GameEvent::GE_GAME_BEGIN, [this](const OrvEvent&) { showNewFeature(); });
}

void NewFeatureLogic::unRegisterEvents() {
    StopListen(GameEvent::GE_GAME_BEGIN);
}
