#pragma once

#include "engine/actions/TimedAction.h"

namespace eg {

// Multiplies the node's scale by a factor (per axis) over the duration.
class GrowBy : public TimedAction {
public:
    GrowBy(float duration, float factor) : GrowBy(duration, factor, factor) {}
    GrowBy(float duration, float factorX, float factorY);

    GrowBy* clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    float factorX_;
    float factorY_;
    float fromX_ = 1.0f;
    float fromY_ = 1.0f;
};

}  // namespace eg
