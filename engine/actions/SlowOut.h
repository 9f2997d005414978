#pragma once

#include "engine/actions/EaseAction.h"

namespace eg {

// Starts fast and slows down: progress t^(1/rate).
class SlowOut : public EaseAction {
public:
    SlowOut(TimedAction* inner, float rate) : EaseAction(inner), rate_(rate) {}

    SlowOut* clone() const override { return create<SlowOut>(inner()->clone(), rate_); }
    float ease(float t) const override;

private:
    float rate_;
};

}  // namespace eg
