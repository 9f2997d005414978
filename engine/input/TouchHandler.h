#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/input/Touch.h"

namespace eg {

class Node;

// A single-touch listener bound to a node. `began` claims the touch by returning true; only a
// claimed touch reaches moved, ended and cancelled. A swallowing listener that claims a touch
// hides it from every listener below it.
class TouchHandler : public Object {
public:
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;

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
