#include "host/ScriptRunner.h"

#include <thread>

namespace {
// Frame times add up with rounding errors; a wait this close to its end is over.
constexpr float kTimeSlack = 1e-4f;
// While the script waits for the server, each frame leaves the transfer this much real time,
// so headless frames do not race ahead of the network.
constexpr std::chrono::milliseconds kServerPoll{5};
}  // namespace

void ScriptRunner::beforeFrame(float dt, Target& target) {
    if (waiting_ > 0) {
        waiting_ -= dt;
    }
    if (waitingForServer(target)) {
        return;
    }
    while (waiting_ <= kTimeSlack && !serverDeadline_ && next_ < script_.steps().size()) {
        run(script_.steps()[next_++], target);
    }
}

void ScriptRunner::run(const InputScript::Step& step, Target& target) {
    using Kind = InputScript::Step::Kind;
    switch (step.kind) {
        case Kind::DOWN:
            target.touchDown(step.x, step.y);
            break;
        case Kind::MOVE:
            target.touchMove(step.x, step.y);
            break;
        case Kind::UP:
            target.touchUp(step.x, step.y);
            break;
        case Kind::TAP:
            target.touchDown(step.x, step.y);
            target.touchUp(step.x, step.y);
            break;
        case Kind::KEY:
            target.key(step.key, step.ctrl);
            break;
        case Kind::TEXT:
            target.text(step.text);
            break;
        // The time left over from this frame counts towards the wait.
        case Kind::WAIT:
            waiting_ += step.seconds;
            break;
        case Kind::SCREENSHOT:
            target.screenshot(step.text);
            break;
        case Kind::BACKGROUND:
            target.background();
            break;
        case Kind::FOREGROUND:
            target.foreground();
            break;
        case Kind::SERVER_IDLE:
            serverDeadline_ = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<float>(step.seconds));
            break;
        case Kind::QUIT:
            target.quit();
            break;
    }
}

// Ends a server wait once the server is idle or the wait's real time is up.
bool ScriptRunner::waitingForServer(const Target& target) {
    if (!serverDeadline_) {
        return false;
    }
    if (target.serverIdle() || std::chrono::steady_clock::now() >= *serverDeadline_) {
        serverDeadline_.reset();
        return false;
    }
    std::this_thread::sleep_for(kServerPoll);
    return true;
}

bool ScriptRunner::finished() const {
    return next_ >= script_.steps().size() && waiting_ <= kTimeSlack && !serverDeadline_;
}

bool ScriptRunner::takesScreenshots() const {
    for (const InputScript::Step& step : script_.steps()) {
        if (step.kind == InputScript::Step::Kind::SCREENSHOT) {
            return true;
        }
    }
    return false;
}
