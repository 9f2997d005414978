/*
 * Fades opacity linearly from the value read in `start` to `to_`.
 */
#include "engine/actions/AlphaTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace eg {

AlphaTo::AlphaTo(float duration, std::uint8_t opacity) : TimedAction(duration), to_(opacity) {}

AlphaTo* AlphaTo::clone() const {
    return create<AlphaTo>(duration(), to_);
}

void AlphaTo::start(Node* target) {
    TimedAction::start(target);
    from_ = target->opacity();
}

void AlphaTo::update(float t) {
    if (!target_) {
        return;
    }
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
    // Rounds to the nearest step: from 0 to 255 at t = 0.5 the value is 127.5, set as 128.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

}  // namespace eg
