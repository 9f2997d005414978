/*
 * Sorts key presses between host and game by code; F11 is tested first, so Ctrl does not change
 * it.
 */
#include "host/HostShortcuts.h"

#include "engine/input/KeyCode.h"

HostShortcuts::Action HostShortcuts::forKey(int code, bool ctrl) {
    if (code == eg::KEY_F11) {
        return Action::TOGGLE_FULLSCREEN;
    }
    if (!ctrl) {
        return Action::NONE;
    }
    return code == 'M' ? Action::TOGGLE_MUTE : Action::SWALLOW;
}
