#pragma once

#include "engine/actions/InstantAction.h"

namespace eg {

// Makes the node visible.
class ShowIt : public InstantAction {
public:
    ShowIt* clone() const override { return create<ShowIt>(); }
    void fire() override;
};

}  // namespace eg
