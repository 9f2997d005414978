#pragma once

#include "engine/actions/EaseAction.h"

namespace eg {

// Starts fast and slows down: progress t^(1/rate).
class EaseOut : public EaseAction {
public:
    EaseOut(TimedAction* inner, float rate) : EaseAction(inner), rate_(rate) {}

    EaseOut* clone() const override { return create<EaseOut>(inner()->clone(), rate_); }
    float ease(float t) const override;

private:
    float rate_;
};

}  // namespace eg
