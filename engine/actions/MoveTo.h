#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/core/Vec2.h"

namespace eg {

// Moves the node in a straight line from wherever it is at the start to a position.
class MoveTo : public TimedAction {
public:
    MoveTo(float duration, Vec2 to);

    MoveTo* clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 from_;
    Vec2 to_;
};

}  // namespace eg
