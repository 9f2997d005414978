#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/input/Touch.h"

namespace eg {

class Node;

// A single-touch (and mouse-wheel) listener bound to a node. `began` claims the touch by returning
// true; only a claimed touch reaches moved, ended and cancelled. A swallowing listener that claims
// a touch hides it from every listener below it.
class TouchHandler : public Object {
public:
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    // The mouse wheel turned over `location` by `steps` notches (positive: away from the
    // player); returning true takes the turn from every listener below.
    std::function<bool(Vec2 location, float steps)> wheel;

    bool swallow() const { return swallow_; }
    void setSwallow(bool swallow) { swallow_ = swallow; }
    // The node whose place in the scene graph orders this listener; null when unregistered.
    Node* node() const { return node_; }

private:
    friend class InputRouter;
    bool swallow_ = false;
    Node* node_ = nullptr;
};

}  // namespace eg
