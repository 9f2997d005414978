#pragma once

#include "engine/core/Object.h"
#include "engine/input/KeyHandler.h"

namespace eg {
class Node;
}  // namespace eg
class CCBDialog;
class FocusRing;

// The keyboard's way to every button of the top dialog (or, with no dialog open, of the puzzle
// under them). Tab and Shift+Tab and the arrow keys, each where the screen does not use it
// itself, move the focus through the screen's pressable buttons and menu items in reading
// order, wrapping at the ends; Enter, and Space where free, press the focused one as a tap
// would. The focus starts on nothing, so until the player moves it Enter keeps pressing the
// dialog's default button and Esc keeps closing; it goes back to nothing whenever the top of
// the stack changes and when the player types on the puzzle, and a ring marks the focused button
// meanwhile. The keys it acts on are taken (press and release) before any screen hears them.
class DialogFocus {
public:
    // Draws the ring on `root` (the scene root) at `z`, above every dialog, and listens there.
    DialogFocus(eg::Node* root, int z);
    ~DialogFocus();
    DialogFocus(const DialogFocus&) = delete;
    DialogFocus& operator=(const DialogFocus&) = delete;

    // Forgets the focused button.
    void reset();
    // The focused button while it is still pressable on the screen the keyboard acts on,
    // else null.
    eg::Node* focused() const;
    // Moves the focus `step` buttons on (negative: back) through `dialog`'s buttons; from
    // nothing, forward starts at the first and backward at the last.
    void move(CCBDialog* dialog, int step);
    // Presses the focused button; false when nothing is focused.
    bool pressFocused();
    FocusRing* ring() const { return m_pRing.get(); }

private:
    // Whether `code` is the focus's key on `top` now.
    bool claims(CCBDialog* top, int code) const;
    bool take(int code, bool down);
    void act(CCBDialog* top, int code);

    eg::Retained<FocusRing> m_pRing;
    eg::Retained<eg::KeyHandler> m_pKeys;
    eg::Retained<eg::Node> m_pFocused;
    const CCBDialog* m_pFocusedOn = nullptr;
    // The key taken when it went down, and the dialog that was on top then.
    int m_nDownKey = 0;
    const CCBDialog* m_pDownOn = nullptr;
};
