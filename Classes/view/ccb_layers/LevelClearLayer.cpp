/*
 * Routes the confirm press of the level-clear screen to confirmLevelEnd under the name
 * "LevelClear" and leaves other controls to the base dialog.
 */
#include "view/ccb_layers/LevelClearLayer.h"

#include "view/ccb_layers/LevelEnd.h"

LevelClearLayer::LevelClearLayer() {
    m_bRemoveOnDisappear = true;
}

eg::SceneFileOwner::ControlHandler LevelClearLayer::resolveControl(const std::string& name) {
    if (name == "onConfirm") {
        return [this](eg::Node* sender, std::uint32_t) { onConfirm(sender); };
    }
    return CCBDialog::resolveControl(name);
}

void LevelClearLayer::onConfirm(eg::Node* sender) {
    confirmLevelEnd(this, sender, "LevelClear");
}
