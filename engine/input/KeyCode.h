#pragma once

namespace eg {

// Key codes the host reports. Letters and digits use their upper-case ASCII values; the back
// key (Android back, and whatever the desktop host maps to it) is 7.
enum KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 7,
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_0 = 48,
    KEY_9 = 57,
    KEY_A = 65,
    KEY_Z = 90,
    KEY_LEFT = 0x101,
    KEY_RIGHT = 0x102,
    KEY_UP = 0x103,
    KEY_DOWN = 0x104,
    KEY_PAGE_UP = 0x105,
    KEY_PAGE_DOWN = 0x106,
    // Tab with Shift held: the way back through a screen's buttons.
    KEY_BACK_TAB = 0x107,
    KEY_F1 = 0x111,
    KEY_F11 = 0x11B,
    KEY_F12 = 0x11C,
};

}  // namespace eg
