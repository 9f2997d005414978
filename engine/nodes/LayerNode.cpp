/*
 * Turns router callbacks into virtual calls on the layer. The touch and key handlers are built the
 * first time listening is switched and then kept, so later switches just add them to the router or
 * remove them. Whether the layer listens is read back from the handler's node, with no separate
 * flag to keep in step.
 */
#include "engine/nodes/LayerNode.h"

#include "engine/input/InputRouter.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/FrameServices.h"

namespace eg {

bool LayerNode::init() {
    setContentSize(FrameServices::instance().winSize());
    return true;
}

void LayerNode::setTouchEnabled(bool enabled) {
    InputRouter& input = FrameServices::instance().input();
    if (!touch_) {
        touch_ = create<TouchHandler>();
        // The lambdas hold a bare `this`; the Node destructor takes remaining listeners off the
        // router.
        touch_->began = [this](const Touch& t) { return touchBegan(t); };
        touch_->moved = [this](const Touch& t) { touchMoved(t); };
        touch_->ended = [this](const Touch& t) { touchEnded(t); };
        touch_->cancelled = [this](const Touch& t) { touchCancelled(t); };
        // The swallow setting may have been chosen before the handler existed.
        touch_->setSwallow(swallow_);
    }
    if (enabled) {
        input.addTouch(touch_.get(), this);
    } else {
        input.removeTouch(touch_.get());
    }
}

void LayerNode::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (touch_) {
        touch_->setSwallow(swallow);
    }
}

void LayerNode::setKeyboardEnabled(bool enabled) {
    InputRouter& input = FrameServices::instance().input();
    if (!keys_) {
        keys_ = create<KeyHandler>();
        keys_->pressed = [this](int code) { keyPressed(code); };
        keys_->released = [this](int code) { keyReleased(code); };
    }
    if (enabled) {
        input.addKeys(keys_.get(), this);
    } else {
        input.removeKeys(keys_.get());
    }
}

bool LayerNode::isTouchEnabled() const {
    return touch_ && touch_->node() != nullptr;
}

bool LayerNode::isKeyboardEnabled() const {
    return keys_ && keys_->node() != nullptr;
}

// A subclass must return true here for its other three touch methods to be reached.
bool LayerNode::touchBegan(const Touch&) {
    return false;
}
void LayerNode::touchMoved(const Touch&) {}
void LayerNode::touchEnded(const Touch&) {}
void LayerNode::touchCancelled(const Touch&) {}
void LayerNode::keyPressed(int) {}
void LayerNode::keyReleased(int) {}

}  // namespace eg
