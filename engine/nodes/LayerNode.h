#pragma once

#include "engine/core/Object.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/Node.h"

namespace eg {

// A full-screen grouping node that can listen for touches and keys through overridable
// methods. Touch listening is off until switched on; the base `touchBegan` claims nothing.
class LayerNode : public Node {
public:
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;
    void setSwallowTouches(bool swallow);
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const;

    virtual bool touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);
    virtual void keyPressed(int code);
    virtual void keyReleased(int code);

private:
    Retained<TouchHandler> touch_;
    Retained<KeyHandler> keys_;
    bool swallow_ = false;
};

}  // namespace eg
