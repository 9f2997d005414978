#include "host/ScriptRunner.h"

#include <thread>

namespace {
// Frame times add up with rounding errors; a wait this close to its end is over.
constexpr float kTimeSlack = 1e-4f;
// While the script waits for the server or the store, each frame leaves them this much real
// time, so headless frames do not race ahead of the network or the store's thread.
constexpr std::chrono::milliseconds kIdlePoll{5};
}  // namespace

void ScriptRunner::beforeFrame(float dt, Target& target) {
    if (waiting_ > 0) {
        waiting_ -= dt;
    }
    if (waitingForIdle(target)) {
        return;
    }
    while (waiting_ <= kTimeSlack && !idleWait_ && next_ < script_.steps().size()) {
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
        case Kind::WHEEL:
            target.wheel(step.x, step.y, step.notches);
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
        case Kind::STORE_IDLE:
            idleWait_ = IdleWait{
                step.kind, std::chrono::steady_clock::now() +
                               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<float>(step.seconds))};
            break;
        case Kind::QUIT:
            target.quit();
            break;
    }
}

// Ends a server or store wait once the one waited for is idle or the wait's real time is up.
bool ScriptRunner::waitingForIdle(const Target& target) {
    if (!idleWait_) {
        return false;
    }
    const bool idle = idleWait_->kind == InputScript::Step::Kind::SERVER_IDLE ? target.serverIdle()
                                                                              : target.storeIdle();
    if (idle || std::chrono::steady_clock::now() >= idleWait_->deadline) {
        idleWait_.reset();
        return false;
    }
    std::this_thread::sleep_for(kIdlePoll);
    return true;
}

bool ScriptRunner::finished() const {
    return next_ >= script_.steps().size() && waiting_ <= kTimeSlack && !idleWait_;
}

bool ScriptRunner::takesScreenshots() const {
    for (const InputScript::Step& step : script_.steps()) {
        if (step.kind == InputScript::Step::Kind::SCREENSHOT) {
            return true;
        }
    }
    return false;
}
