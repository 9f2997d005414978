#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "host/InputScript.h"

// Plays an input script against the game, a few steps each frame: every step up to the next
// unfinished wait runs before the frame's tick, so input lands on frame boundaries exactly as
// a player's would. What the steps do is the target's business (the host sends them to the
// stage's input router).
class ScriptRunner {
public:
    class Target {
    public:
        virtual ~Target() = default;
        virtual void touchDown(float x, float y) = 0;
        virtual void touchMove(float x, float y) = 0;
        virtual void touchUp(float x, float y) = 0;
        // The mouse wheel turned `steps` notches over (x, y); positive is away from the player.
        virtual void wheel(float x, float y, float steps) = 0;
        // A press and release of `code`, with Ctrl held when `ctrl`.
        virtual void key(int code, bool ctrl) = 0;
        virtual void text(const std::string& utf8) = 0;
        // False when the picture could not be written; the script goes on.
        virtual bool screenshot(const std::string& path) = 0;
        virtual void background() = 0;
        virtual void foreground() = 0;
        // True when no server request is waiting or in flight.
        virtual bool serverIdle() const = 0;
        // True when the store owes no report.
        virtual bool storeIdle() const = 0;
        virtual void quit() = 0;
    };

    explicit ScriptRunner(InputScript script) : script_(std::move(script)) {}

    // Runs the steps due before a frame; `dt` is the game time since the previous frame.
    void beforeFrame(float dt, Target& target);
    bool finished() const;
    bool takesScreenshots() const;

private:
    void run(const InputScript::Step& step, Target& target);
    // A server-idle or store-idle step is holding the script.
    bool waitingForIdle(const Target& target);

    InputScript script_;
    std::size_t next_ = 0;
    float waiting_ = 0;
    struct IdleWait {
        InputScript::Step::Kind kind;
        std::chrono::steady_clock::time_point deadline;
    };
    std::optional<IdleWait> idleWait_;
};
