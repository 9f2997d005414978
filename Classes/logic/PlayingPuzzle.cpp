/*
 * Reads the puzzle in play from the game controller and turns its type and level into an optional
 * number, empty when there is no controller or no puzzle.
 */
#include "logic/PlayingPuzzle.h"

#include "base/GameRuntime.h"
#include "game/GameCtrl.h"
#include "game/RunningPuzzle.h"

namespace {

// The type a daily-challenge puzzle reports.
constexpr int kDailyChallengeType = 1;

// The pointer is borrowed and does not keep the puzzle alive, so use it only within the call.
const RunningPuzzle* playing() {
    std::shared_ptr<GameCtrl> ctrl = GameRuntime::GetInstance()->getGameCtrl();
    return ctrl != nullptr ? ctrl->getRunningPuzzle().get() : nullptr;
}

}  // namespace

std::optional<int> PlayingPuzzle::regularLevel() {
    const RunningPuzzle* puzzle = playing();
    if (puzzle == nullptr || puzzle->getType() == kDailyChallengeType) {
        return std::nullopt;
    }
    return puzzle->getLevel();
}

std::optional<int> PlayingPuzzle::levelKey() {
    const RunningPuzzle* puzzle = playing();
    if (puzzle == nullptr) {
        return std::nullopt;
    }
    // The sign keeps the two kinds apart: regular level 5 gives 5, daily level 5 gives -5.
    return puzzle->getType() == kDailyChallengeType ? -puzzle->getLevel() : puzzle->getLevel();
}
