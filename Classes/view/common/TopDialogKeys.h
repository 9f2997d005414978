#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/input/KeyHandler.h"

class CCBDialog;

// Keys of a full screen that has more than a default and a close button (the main screen,
// the level list). A key acts when it is released, and only when it also went down while the
// screen was the top of the dialog stack: the release of the Esc or Enter that closed a
// dialog above the screen, or that opened one, never reaches the screen as a new press.
class TopDialogKeys {
public:
    // `act(code)` handles a key; the listener lives as long as `dialog` is in the scene.
    TopDialogKeys(CCBDialog* dialog, std::function<void(int)> act);
    ~TopDialogKeys();
    TopDialogKeys(const TopDialogKeys&) = delete;
    TopDialogKeys& operator=(const TopDialogKeys&) = delete;

private:
    CCBDialog* m_pDialog;
    std::function<void(int)> m_act;
    eg::Retained<eg::KeyHandler> m_pListener;
    int m_nDownKey = 0;
};
