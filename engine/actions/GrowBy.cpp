/*
 * Multiplies each axis of the scale read in `start` by its own factor, spread over the duration.
 */
#include "engine/actions/GrowBy.h"

#include "engine/nodes/Node.h"

namespace eg {

GrowBy::GrowBy(float duration, float factorX, float factorY)
    : TimedAction(duration), factorX_(factorX), factorY_(factorY) {}

GrowBy* GrowBy::clone() const {
    return create<GrowBy>(duration(), factorX_, factorY_);
}

void GrowBy::start(Node* target) {
    TimedAction::start(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void GrowBy::update(float t) {
    if (!target_) {
        return;
    }
    // Computed from the starting scale, so frames do not compound: from 2 with factor 1.5, t = 0.5
    // gives 2.5.
    target_->setScaleX(fromX_ + (fromX_ * factorX_ - fromX_) * t);
    target_->setScaleY(fromY_ + (fromY_ * factorY_ - fromY_) * t);
}

}  // namespace eg
