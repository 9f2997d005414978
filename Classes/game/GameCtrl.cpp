#include "game/GameCtrl.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "game/RegularRunningPuzzle.h"
#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "logic/RateLogic.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/ViewManager.h"
#include "view/scene/GameLayer.h"
#include "view/scene/GameScene.h"

namespace {

std::shared_ptr<UserData> userData() {
    return GameRuntime::GetInstance()->getClientStoreData()->getUserData();
}

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

}  // namespace

std::shared_ptr<GameCtrl> GameCtrl::create() {
    auto ctrl = std::make_shared<GameCtrl>();
    ctrl->init();
    return ctrl;
}

void GameCtrl::init() {}

void GameCtrl::startPuzzle(int level) {
    // Past the last level: the level list, and nothing else.
    if (processExceedLastLevel(level)) {
        ViewManager::GetInstance()->showLevelList();
        return;
    }
    // 2–8.
    play(RegularRunningPuzzle::create(), level);
}

void GameCtrl::startPuzzle() {
    startPuzzle(userData()->getLevel());
}

bool GameCtrl::play(const std::shared_ptr<RunningPuzzle>& puzzle, int level) {
    std::shared_ptr<UserData> user = userData();
    const int previousPlayingLevel = user->getPlayingLevel();
    user->setPlayingLevel(level);
    // A level without a usable row (missing, or without target words) would put an empty or
    // unsolvable board on screen: the player is told, and whatever was shown stays.
    if (!puzzle->start(level) || puzzle->getTargetWords().empty()) {
        user->setPlayingLevel(previousPlayingLevel);
        ViewManager::GetInstance()->showTip(
            FormatStr("Level %d could not be loaded. Please try again later.", level));
        return false;
    }
    m_runningPuzzle = puzzle;
    showPuzzle();
    return true;
}

void GameCtrl::showPuzzle() {
    ViewManager* views = ViewManager::GetInstance();
    if (GameScene* scene = views->getGameScene(); scene != nullptr) {
        scene->getGameLayer()->start();
    }
    CCBDialogManager::PopAndRemoveAllDialog();
    views->showGame();
    GameEvent::dispatch(GameEvent(GameEvent::GE_LEVEL_START));
}

void GameCtrl::finish() {
    ViewManager* views = ViewManager::GetInstance();
    views->hideGame();
    // 2–3.
    const int playingLevel = userData()->getPlayingLevel();
    if (logics()->getChapterLogic()->isChapterEndLevel(playingLevel)) {
        views->showChapterClear();
    } else {
        views->showLevelClear();
    }
    GameEvent::dispatch(GameEvent(GameEvent::GE_LEVEL_FINISH));
}

void GameCtrl::nextLevel() {
    // Nothing was solved since the current level was started: nothing follows.
    std::shared_ptr<UserData> user = userData();
    const int playingLevel = user->getPlayingLevel();
    if (playingLevel >= user->getLevel()) {
        return;
    }
    startPuzzle(playingLevel + 1);
    logics()->getRateLogic()->showRateIfNeeded();
    GameEvent::dispatch(GameEvent(GameEvent::GE_NEXT_LEVEL));
}

void GameCtrl::quit() {
    ViewManager::GetInstance()->hideGame();
}

bool GameCtrl::processExceedLastLevel(int level) const {
    return level > logics()->getChapterLogic()->getLastLevel();
}
