/*
 * Loads the puzzle screen from its scene file once, in init, and passes each later start on to it.
 * When the file is absent, init still succeeds and start does nothing.
 */
#include "view/scene/GameLayer.h"

#include "engine/services/Files.h"
#include "view/ccb_layers/PuzzleLayer.h"
#include "view/common/CCBDialogManager.h"

bool GameLayer::init() {
    if (!eg::LayerNode::init()) {
        return false;
    }
    // Scenes built without the game's content (tests of the scene itself) keep the layer
    // empty.
    if (!eg::Files::instance().isFileExist(PUZZLE_LAYER_FILE)) {
        return true;
    }
    m_pPuzzleLayer =
        dynamic_cast<PuzzleLayer*>(CCBDialogManager::LoadFromFile(PUZZLE_LAYER_FILE, this));
    // Null also when the root built from the file is not a PuzzleLayer.
    if (m_pPuzzleLayer != nullptr) {
        m_pPuzzleLayer->setLocalZOrder(0);
        m_pPuzzleLayer->stopActions();
        CCBDialogManager::SetIdleScreen(PUZZLE_LAYER_FILE);
    }
    return true;
}

void GameLayer::start() {
    if (m_pPuzzleLayer != nullptr) {
        m_pPuzzleLayer->start();
    }
}
