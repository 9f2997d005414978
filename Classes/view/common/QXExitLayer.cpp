/*
 * Asks whether to leave the game and acts on the answer. Menu buttons and key releases both end in
 * TapYes or TapNo, so the IsCanOperate check there covers either kind of input.
 */
#include "view/common/QXExitLayer.h"

#include "engine/app/Stage.h"
#include "engine/input/KeyCode.h"
#include "view/common/CCBDialogManager.h"

QXExitLayer::QXExitLayer() {
    setKeyboardEnabledImpl(true);
}

eg::SceneFileOwner::MenuHandler QXExitLayer::resolveMenu(const std::string& name) {
    if (name == "TapYes") {
        return [this](eg::Node*) { TapYes(); };
    }
    if (name == "TapNo") {
        return [this](eg::Node*) { TapNo(); };
    }
    return CCBDialog::resolveMenu(name);
}

// Esc (the back key) stays in the game, Enter leaves it.
void QXExitLayer::keyReleased(int code) {
    // Other keys do nothing here and are not passed on to CCBDialog.
    if (code == eg::KEY_BACK || code == eg::KEY_ESCAPE) {
        TapNo();
    } else if (code == eg::KEY_ENTER) {
        TapYes();
    }
}

void QXExitLayer::TapYes() {
    if (!IsCanOperate()) {
        return;
    }
    OnButtonClick(this);
    eg::Stage::instance().quit();
}

void QXExitLayer::TapNo() {
    if (!IsCanOperate()) {
        return;
    }
    OnButtonClick(this);
    CCBDialogManager::PopDialog();
    RemoveFromParentAndCache();
}
