#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/core/Vec2.h"

namespace eg {

// Moves the node in a straight line from wherever it is at the start to a position.
class GoTo : public TimedAction {
public:
    GoTo(float duration, Vec2 to);

    GoTo* clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 from_;
    Vec2 to_;
};

}  // namespace eg
