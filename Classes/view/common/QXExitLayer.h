#pragma once

#include <string>

#include "view/common/CCBDialog.h"

// The "leave the game?" question of the back key. No scene file builds it and no screen
// opens it; it is kept as the framework's answer to the back key for a dialog that wants one.
class QXExitLayer : public CCBDialog {
public:
    QXExitLayer();

    MenuHandler resolveMenu(const std::string& name) override;
    void keyReleased(int code) override;

    // Ends the application.
    void TapYes();
    // Closes the question.
    void TapNo();
};
