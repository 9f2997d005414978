#pragma once

#include <string>
#include <vector>

// An input script: one step per line, played frame by frame against the running game.
//
//   down X Y | move X Y | up X Y   one finger at design point (X, Y), y up
//   tap X Y                        down and up at the same point
//   wheel X Y STEPS                the mouse wheel over (X, Y): STEPS notches, positive away
//                                  from the player (the list shows what lies above)
//   key NAME                       press and release: a letter or digit, BACK, BACKSPACE,
//                                  ENTER, SPACE, TAB, ESCAPE, LEFT, RIGHT, UP, DOWN, PAGEUP,
//                                  PAGEDOWN or F1 to F12; CTRL+NAME holds Ctrl (CTRL+M: sound
//                                  on or off)
//   text STRING                    typed text (the rest of the line)
//   wait SECONDS                   let game time pass
//   screenshot PATH                write the current frame as a PNG image
//   background | foreground        the app goes to the background / comes back
//   server-idle SECONDS            hold the script until no server request is waiting or in
//                                  flight, at most SECONDS of real time
//   store-idle SECONDS             hold the script until the store has made every report it
//                                  owes, at most SECONDS of real time
//   quit                           end the session
//
// Blank lines and lines starting with "#" are ignored.
class InputScript {
public:
    struct Step {
        enum class Kind {
            DOWN,
            MOVE,
            UP,
            TAP,
            WHEEL,
            KEY,
            TEXT,
            WAIT,
            SCREENSHOT,
            BACKGROUND,
            FOREGROUND,
            SERVER_IDLE,
            STORE_IDLE,
            QUIT
        };
        Kind kind;
        float x = 0;
        float y = 0;
        // Seconds of a wait.
        float seconds = 0;
        // Notches of a wheel turn; negative turns toward the player.
        float notches = 0;
        int key = 0;
        bool ctrl = false;
        std::string text;
        int line = 0;
    };

    // The largest script file read, and the longest single wait.
    static constexpr std::size_t MAX_BYTES = 1024 * 1024;
    static constexpr float MAX_WAIT_SECONDS = 3600.0f;

    // False with `error` naming the line when any step is malformed.
    static bool parse(const std::string& source, InputScript& out, std::string& error);
    // Reads a script file: a regular file of at most MAX_BYTES.
    static bool load(const std::string& path, InputScript& out, std::string& error);
    // The engine key code for a script key name (without CTRL+); 0 when unknown.
    static int keyCode(const std::string& name);
    // What a key step accepts, for the message about a name it does not know.
    static const char* keyNames();

    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};
