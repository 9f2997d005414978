#include "game/GameCtrl.h"

#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/QXClock.h"
#include "base/StringHelper.h"
#include "engine/app/Stage.h"
#include "game/DCRunningPuzzle.h"
#include "game/RegularRunningPuzzle.h"
#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "logic/RateLogic.h"
#include "store/ClientStoreData.h"
#include "store/DailyChallengeData.h"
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
    play(RegularRunningPuzzle::create(), level,
         FormatStr("Level %d could not be loaded. Please try again later.", level));
}

void GameCtrl::startPuzzle() {
    startPuzzle(userData()->getLevel());
}

void GameCtrl::startDCPuzzle(const std::tm& date) {
    // 1–2.
    m_dcDate = date;
    const std::string day = dayKey(date);
    // A day never played starts at its first level; a day whose five levels are cleared
    // has no level left to start, so its calendar page opens instead.
    std::shared_ptr<DailyChallengeData> days =
        GameRuntime::GetInstance()->getClientStoreData()->getDailyChallengeData();
    const int stored = days->getLevel(day);
    if (stored > DCRunningPuzzle::LEVELS_PER_DAY) {
        ViewManager::GetInstance()->showDCCalendar(false);
        return;
    }
    // 3, 5–6. A day counts as started only once its puzzle is on screen: a daily table that
    // cannot serve it (empty, or damaged) leaves the day as it was.
    const int level = stored == 0 ? 1 : stored;
    if (play(DCRunningPuzzle::create(day), level,
             "The daily challenge could not be loaded. Please try again later.") &&
        stored == 0) {
        days->setLevel(day, 1);
    }
}

void GameCtrl::startDCPuzzle() {
    const std::time_t now = QXClock::now();
    std::tm today{};
    localtime_r(&now, &today);
    startDCPuzzle(today);
}

std::string GameCtrl::dayKey(const std::tm& date) {
    return FormatStr("%4d%02d%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

bool GameCtrl::play(const std::shared_ptr<RunningPuzzle>& puzzle, int level,
                    const std::string& failureTip) {
    std::shared_ptr<UserData> user = userData();
    const int previousPlayingLevel = user->getPlayingLevel();
    user->setPlayingLevel(level);
    // A level without a usable row (missing, or without target words) would put an empty or
    // unsolvable board on screen: the player is told, and whatever was shown stays.
    if (!puzzle->start(level) || puzzle->getTargetWords().empty()) {
        user->setPlayingLevel(previousPlayingLevel);
        ViewManager::GetInstance()->showTip(failureTip);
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
    // The last level's board and dialogs are freed with this frame.
    eg::Stage::instance().returnFreeMemoryAfterFrame();
    GameEvent::dispatch(GameEvent(GameEvent::GE_LEVEL_START));
}

void GameCtrl::finish() {
    ViewManager* views = ViewManager::GetInstance();
    views->hideGame();
    const int playingLevel = userData()->getPlayingLevel();
    if (isDailyChallenge()) {
        if (playingLevel == DCRunningPuzzle::LEVELS_PER_DAY) {
            views->showDCAllClear();
        } else {
            views->showDCLevelClear();
        }
    } else if (logics()->getChapterLogic()->isChapterEndLevel(playingLevel)) {
        views->showChapterClear();
    } else {
        views->showLevelClear();
    }
    GameEvent::dispatch(GameEvent(GameEvent::GE_LEVEL_FINISH));
}

void GameCtrl::nextLevel() {
    // The day's stored level has moved on with the solved puzzle.
    if (isDailyChallenge()) {
        startDCPuzzle(m_dcDate);
        GameEvent::dispatch(GameEvent(GameEvent::GE_NEXT_LEVEL));
        return;
    }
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

bool GameCtrl::isDailyChallenge() const {
    return m_runningPuzzle != nullptr && m_runningPuzzle->getType() == 1;
}

bool GameCtrl::processExceedLastLevel(int level) const {
    return level > logics()->getChapterLogic()->getLastLevel();
}
