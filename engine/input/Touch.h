#pragma once

#include "engine/core/Vec2.h"

namespace eg {

// One finger (or mouse button) in design points, y up. `start` is where it went down.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
};

}  // namespace eg
