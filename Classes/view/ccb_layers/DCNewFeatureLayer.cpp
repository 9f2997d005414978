/*
 * Maps the two buttons of the announcement to their methods through findAction. Only onClose
 * closes the layer itself; onGo leaves that to the start of the puzzle.
 */
#include "view/ccb_layers/DCNewFeatureLayer.h"

#include "base/GameRuntime.h"
#include "game/GameCtrl.h"

DCNewFeatureLayer::DCNewFeatureLayer() {
    m_bRemoveOnDisappear = true;
}

CCBDialog::Action DCNewFeatureLayer::buttonAction(const std::string& name) {
    return findAction<DCNewFeatureLayer>(
        this, name, {{"onGo", &DCNewFeatureLayer::onGo}, {"onClose", &DCNewFeatureLayer::onClose}});
}

void DCNewFeatureLayer::onGo() {
    GameRuntime::GetInstance()->getGameCtrl()->startDCPuzzle();
}

void DCNewFeatureLayer::onClose() {
    PlayDisappear();
}
