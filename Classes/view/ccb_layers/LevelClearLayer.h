#pragma once

#include "view/common/CCBDialog.h"

// The screen after a solved level that does not end a chapter: one button goes on to the next
// level.
class LevelClearLayer : public CCBDialog {
public:
    LevelClearLayer();

    ControlHandler resolveControl(const std::string& name) override;

    // Acts on every press, even during the appear timeline and without the click sound; the
    // pressed button is disabled so that the next level starts once.
    void onConfirm(eg::Node* sender);
};
