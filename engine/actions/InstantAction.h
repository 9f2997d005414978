#pragma once

#include "engine/actions/TimedAction.h"

namespace eg {

// A zero-length action: `fire` runs once, in the first frame it gets. Subclass it for custom
// one-off steps inside sequences.
class InstantAction : public TimedAction {
public:
    InstantAction() : TimedAction(0.0f) {}

    InstantAction* clone() const override = 0;
    void update(float) final { fire(); }
    virtual void fire() = 0;
};

}  // namespace eg
