/*
 * Places the node on a cubic curve whose first point is the position read in `start`.
 */
#include "engine/actions/CurveTo.h"

#include "engine/nodes/Node.h"

namespace eg {

CurveTo::CurveTo(float duration, Vec2 control1, Vec2 control2, Vec2 end)
    : TimedAction(duration), control1_(control1), control2_(control2), end_(end) {}

CurveTo* CurveTo::clone() const {
    return create<CurveTo>(duration(), control1_, control2_, end_);
}

void CurveTo::start(Node* target) {
    TimedAction::start(target);
    from_ = target->position();
}

void CurveTo::update(float t) {
    if (!target_) {
        return;
    }
    const float u = 1.0f - t;
    // The weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, and at t = 1
    // only `end_` counts.
    const Vec2 point = from_ * (u * u * u) + control1_ * (3.0f * t * u * u) +
                       control2_ * (3.0f * t * t * u) + end_ * (t * t * t);
    target_->setPosition(point);
}

}  // namespace eg
