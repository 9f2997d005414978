#pragma once

#include <optional>

// What the prompts that come between puzzles ask of the puzzle in play: which level it is and
// whether it is a regular level or a day level of the daily challenge. With no puzzle in play
// (the main screen before any puzzle) there is no level.
namespace PlayingPuzzle {

// The playing level of a regular level in play.
std::optional<int> regularLevel();
// The level key of the puzzle in play: the level of a regular level, minus the sub-level of a
// daily challenge.
std::optional<int> levelKey();

}  // namespace PlayingPuzzle
