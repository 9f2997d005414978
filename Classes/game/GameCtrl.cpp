#include "game/GameCtrl.h"

std::shared_ptr<GameCtrl> GameCtrl::create() {
    return std::make_shared<GameCtrl>();
}

void GameCtrl::startPuzzle() {}
