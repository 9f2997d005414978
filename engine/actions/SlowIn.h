#pragma once

#include "engine/actions/EaseAction.h"

namespace eg {

// Starts slowly and speeds up: progress t^rate.
class SlowIn : public EaseAction {
public:
    SlowIn(TimedAction* inner, float rate) : EaseAction(inner), rate_(rate) {}

    SlowIn* clone() const override { return create<SlowIn>(inner()->clone(), rate_); }
    float ease(float t) const override;

private:
    float rate_;
};

}  // namespace eg
