#pragma once

#include "engine/core/Object.h"

namespace eg {

class Node;

// Something that changes a node over time, driven by the action runner once per frame.
// Actions are reference-counted so sequences and eases can share and clone them; `clone`
// returns a fresh, autoreleased copy that has not started. `stop` must not touch the target:
// it may run while the target is being destroyed.
class Action : public Object {
public:
    virtual Action* clone() const = 0;

    virtual void start(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

}  // namespace eg
