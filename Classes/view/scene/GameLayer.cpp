#include "view/scene/GameLayer.h"

#include "view/common/CCBDialogManager.h"

bool GameLayer::init() {
    if (!eg::LayerNode::init()) {
        return false;
    }
    m_pPuzzleLayer = CCBDialogManager::LoadFromFile(PUZZLE_LAYER_FILE, this);
    if (m_pPuzzleLayer != nullptr) {
        m_pPuzzleLayer->setLocalZOrder(0);
        m_pPuzzleLayer->stopActions();
    }
    return true;
}
