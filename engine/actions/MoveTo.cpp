/*
 * Interpolates position linearly from the point captured in start to a fixed destination.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace eg {

MoveTo::MoveTo(float duration, Vec2 to) : TimedAction(duration), to_(to) {}

MoveTo* MoveTo::clone() const {
    return create<MoveTo>(duration(), to_);
}

void MoveTo::start(Node* target) {
    TimedAction::start(target);
    from_ = target->position();
}

void MoveTo::update(float t) {
    if (target_) {
        // From x 10 to x 30, t 0.25 gives 15.
        target_->setPosition(from_ + (to_ - from_) * t);
    }
}

}  // namespace eg
