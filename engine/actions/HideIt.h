#pragma once

#include "engine/actions/InstantAction.h"

namespace eg {

// Hides the node.
class HideIt : public InstantAction {
public:
    HideIt* clone() const override { return create<HideIt>(); }
    void fire() override;
};

}  // namespace eg
