#pragma once

#include "engine/actions/TimedAction.h"

namespace eg {

// Does nothing for a while; the pause between steps of a sequence.
class Wait : public TimedAction {
public:
    explicit Wait(float duration) : TimedAction(duration) {}

    Wait* clone() const override { return create<Wait>(duration()); }
    void update(float) override {}
};

}  // namespace eg
