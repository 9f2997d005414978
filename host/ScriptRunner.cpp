#include "host/ScriptRunner.h"

namespace {
// Frame times add up with rounding errors; a wait this close to its end is over.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

void ScriptRunner::beforeFrame(float dt, Target& target) {
    if (waiting_ > 0) {
        waiting_ -= dt;
    }
    while (waiting_ <= kTimeSlack && next_ < script_.steps().size()) {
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
        case Kind::QUIT:
            target.quit();
            break;
    }
}

bool ScriptRunner::finished() const {
    return next_ >= script_.steps().size() && waiting_ <= kTimeSlack;
}

bool ScriptRunner::takesScreenshots() const {
    for (const InputScript::Step& step : script_.steps()) {
        if (step.kind == InputScript::Step::Kind::SCREENSHOT) {
            return true;
        }
    }
    return false;
}
