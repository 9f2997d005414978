#include "view/scene/GameLayer.h"

#include "engine/services/Files.h"
#include "view/common/CCBDialog.h"
#include "view/common/CCBDialogManager.h"

bool GameLayer::init() {
    if (!eg::LayerNode::init()) {
        return false;
    }
    // The puzzle screen's file comes with the puzzle screen; until it is packaged the game
    // layer stays empty.
    if (!eg::Files::instance().isFileExist(PUZZLE_LAYER_FILE)) {
        return true;
    }
    m_pPuzzleLayer = CCBDialogManager::LoadFromFile(PUZZLE_LAYER_FILE, this);
    if (m_pPuzzleLayer != nullptr) {
        m_pPuzzleLayer->setLocalZOrder(0);
        m_pPuzzleLayer->stopActions();
    }
    return true;
}
