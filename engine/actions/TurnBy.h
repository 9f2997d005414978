#pragma once

#include "engine/actions/TimedAction.h"

namespace eg {

// Rotates the node by an angle in degrees (clockwise positive) relative to its start.
class TurnBy : public TimedAction {
public:
    TurnBy(float duration, float degrees);

    TurnBy* clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    float degrees_;
    float from_ = 0.0f;
};

}  // namespace eg
