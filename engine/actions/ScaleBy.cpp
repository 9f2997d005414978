/*
 * Scales each axis linearly from the value captured at start to that value times its factor.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/nodes/Node.h"

namespace eg {

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : TimedAction(duration), factorX_(factorX), factorY_(factorY) {}

ScaleBy* ScaleBy::clone() const {
    return create<ScaleBy>(duration(), factorX_, factorY_);
}

void ScaleBy::start(Node* target) {
    TimedAction::start(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleBy::update(float t) {
    if (!target_) {
        return;
    }
    // The factor applies to the starting scale: from 2 with factor 3, t 0.5 gives 2 + (6 - 2) *
    // 0.5 = 4.
    target_->setScaleX(fromX_ + (fromX_ * factorX_ - fromX_) * t);
    target_->setScaleY(fromY_ + (fromY_ * factorY_ - fromY_) * t);
}

}  // namespace eg
