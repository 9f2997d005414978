#pragma once

#include <string>

namespace eg {

// One thing the player or the desktop did to the game window, already in the engine's terms:
// positions in window units from the top-left corner, keys as engine key codes (keys the game
// does not hear are never reported). Only the left mouse button is reported, as one finger.
struct WindowEvent {
    enum class Type {
        QUIT,
        // Minimised or lost the focus; restored or got it back.
        BACKGROUND,
        FOREGROUND,
        RESIZED,
        MOVED,
        MOUSE_DOWN,
        MOUSE_MOVE,
        MOUSE_UP,
        // `steps` notches, positive away from the player, at the pointer's position.
        WHEEL,
        KEY_DOWN,
        KEY_UP,
        TEXT,
    };

    Type type = Type::QUIT;
    float x = 0;
    float y = 0;
    float steps = 0;
    int key = 0;
    bool ctrl = false;
    // UTF-8 typed text.
    std::string text;
};

}  // namespace eg
