#pragma once

#include "engine/actions/TimedAction.h"

namespace eg {

// Multiplies the node's scale by a factor (per axis) over the duration.
class ScaleBy : public TimedAction {
public:
    ScaleBy(float duration, float factor) : ScaleBy(duration, factor, factor) {}
    ScaleBy(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    float factorX_;
    float factorY_;
    float fromX_ = 1.0f;
    float fromY_ = 1.0f;
};

}  // namespace eg
