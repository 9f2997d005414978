#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/core/Vec2.h"

namespace eg {

// Moves the node along a cubic Bézier curve from its start position through two control
// points (in the parent's space) to an end point.
class CurveTo : public TimedAction {
public:
    CurveTo(float duration, Vec2 control1, Vec2 control2, Vec2 end);

    CurveTo* clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 from_;
    Vec2 control1_;
    Vec2 control2_;
    Vec2 end_;
};

}  // namespace eg
