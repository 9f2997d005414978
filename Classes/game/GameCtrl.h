#pragma once

#include <memory>

// Starts and ends puzzles. Not written yet: starting the current level shows nothing.
class GameCtrl {
public:
    static std::shared_ptr<GameCtrl> create();

    // Starts the player's current level.
    void startPuzzle();
};
