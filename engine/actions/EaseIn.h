#pragma once

#include "engine/actions/EaseAction.h"

namespace eg {

// Starts slowly and speeds up: progress t^rate.
class EaseIn : public EaseAction {
public:
    EaseIn(TimedAction* inner, float rate) : EaseAction(inner), rate_(rate) {}

    EaseIn* clone() const override { return create<EaseIn>(inner()->clone(), rate_); }
    float ease(float t) const override;

private:
    float rate_;
};

}  // namespace eg
