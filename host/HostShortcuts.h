#pragma once

// The keys the desktop host keeps for itself instead of passing them to the game: F11
// switches fullscreen and Ctrl+M the session's sound. No key held with Ctrl reaches the game,
// so a shortcut can never type a letter into a word.
class HostShortcuts {
public:
    enum class Action { NONE, TOGGLE_FULLSCREEN, TOGGLE_MUTE, SWALLOW };

    // What the host does with engine key `code` pressed (with Ctrl held or not); NONE: the
    // game hears the key.
    static Action forKey(int code, bool ctrl);
};
