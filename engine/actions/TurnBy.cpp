/*
 * Adds a growing share of a fixed angle to the rotation captured at start.
 */
#include "engine/actions/TurnBy.h"

#include "engine/nodes/Node.h"

namespace eg {

TurnBy::TurnBy(float duration, float degrees) : TimedAction(duration), degrees_(degrees) {}

TurnBy* TurnBy::clone() const {
    return create<TurnBy>(duration(), degrees_);
}

void TurnBy::start(Node* target) {
    TimedAction::start(target);
    from_ = target->rotation();
}

void TurnBy::update(float t) {
    if (target_) {
        // From 30 by 90 degrees, t 0.5 sets 75.
        target_->setRotation(from_ + degrees_ * t);
    }
}

}  // namespace eg
