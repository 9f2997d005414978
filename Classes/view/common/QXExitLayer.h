#pragma once

#include <string>

#include "view/common/CCBDialog.h"

// The "leave the game?" question of the back key, asked by the main screen's Esc
// (ccbs/exit_layer.ccbi): yes ends the application, no closes the question.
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
