#pragma once

#include "engine/nodes/LayerNode.h"

class PuzzleLayer;

// Holds the puzzle screen under the game scene's root node. The screen is read once from its
// scene file and kept for the whole run; puzzles rebuild it rather than replace it.
class GameLayer : public eg::LayerNode {
public:
    static constexpr const char* PUZZLE_LAYER_FILE = "ccbs/puzzle_layer.ccbi";

    bool init() override;

    // Rebuilds the puzzle screen for the game controller's current puzzle.
    void start();

    // The puzzle screen, or null while its scene file is not packaged.
    PuzzleLayer* getPuzzleLayer() const { return m_pPuzzleLayer; }

private:
    PuzzleLayer* m_pPuzzleLayer = nullptr;
};
