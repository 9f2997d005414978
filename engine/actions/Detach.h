#pragma once

#include "engine/actions/InstantAction.h"

namespace eg {

// Removes the node from its parent with clean-up: the usual last step of a throw-away effect.
class Detach : public InstantAction {
public:
    Detach* clone() const override { return create<Detach>(); }
    void fire() override;
};

}  // namespace eg
