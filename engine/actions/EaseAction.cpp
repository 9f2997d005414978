/*
 * Forwards `start`, `stop` and `update` to the inner action, if there is one, with progress bent
 * by `ease`.
 */
#include "engine/actions/EaseAction.h"

namespace eg {

EaseAction::EaseAction(TimedAction* inner)
    : TimedAction(inner ? inner->duration() : 0.0f), inner_(inner) {}

void EaseAction::start(Node* target) {
    TimedAction::start(target);
    if (inner_) {
        inner_->start(target);
    }
}

void EaseAction::stop() {
    if (inner_) {
        inner_->stop();
    }
    TimedAction::stop();
}

void EaseAction::update(float t) {
    if (inner_) {
        // Bypasses the curve at the end, so rounding in `ease` cannot miss 1.
        inner_->update(t >= 1.0f ? 1.0f : ease(t));
    }
}

}  // namespace eg
