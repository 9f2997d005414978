#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/core/Object.h"

namespace eg {

// Wraps a timed action (built-in or custom) and reshapes its progress curve; the inner action
// keeps its own duration and sees eased progress values that still end at exactly 1.
class EaseAction : public TimedAction {
public:
    explicit EaseAction(TimedAction* inner);

    TimedAction* inner() const { return inner_.get(); }
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve: maps linear progress in [0, 1] to eased progress, with 0 → 0 and 1 → 1.
    virtual float ease(float t) const = 0;

private:
    Retained<TimedAction> inner_;
};

}  // namespace eg
