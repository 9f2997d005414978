#include "engine/actions/TimedAction.h"

#include <algorithm>

namespace eg {

namespace {

// Float frame steps summed over a duration land a hair short of it; within this margin the
// action counts as finished in this frame rather than one frame later.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

TimedAction::TimedAction(float duration) : duration_(std::max(0.0f, duration)) {}

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
    done_ = false;
}

void TimedAction::step(float dt) {
    elapsed_ += dt;
    float t = 1.0f;
    if (elapsed_ + kTimeEpsilon < duration_) {
        t = static_cast<float>(elapsed_ / duration_);
    } else {
        done_ = true;
    }
    update(t);
}

}  // namespace eg
