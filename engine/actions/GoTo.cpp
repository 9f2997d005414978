/*
 * Interpolates between the position read in `start` and `to_`: from x = 10 to 30, t = 0.25 gives
 * 15.
 */
#include "engine/actions/GoTo.h"

#include "engine/nodes/Node.h"

namespace eg {

GoTo::GoTo(float duration, Vec2 to) : TimedAction(duration), to_(to) {}

GoTo* GoTo::clone() const {
    return create<GoTo>(duration(), to_);
}

void GoTo::start(Node* target) {
    TimedAction::start(target);
    from_ = target->position();
}

void GoTo::update(float t) {
    if (target_) {
        target_->setPosition(from_ + (to_ - from_) * t);
    }
}

}  // namespace eg
