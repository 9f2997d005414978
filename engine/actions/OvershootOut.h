#pragma once

#include "engine/actions/EaseAction.h"

namespace eg {

// Runs past the end a little and settles back (the "back out" curve).
class OvershootOut : public EaseAction {
public:
    explicit OvershootOut(TimedAction* inner) : EaseAction(inner) {}

    OvershootOut* clone() const override { return create<OvershootOut>(inner()->clone()); }
    float ease(float t) const override;
};

}  // namespace eg
