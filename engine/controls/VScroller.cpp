#include "engine/controls/VScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/GoTo.h"
#include "engine/actions/SlowOut.h"
#include "engine/app/Stage.h"

namespace eg {

bool VScroller::init() {
    container_ = create<Node>();
    attachChild(container_.get(), 0, NO_TAG, nullptr);
    touch_ = create<TouchHandler>();
    touch_->setSwallow(true);
    touch_->began = [this](const Touch& t) { return onBegan(t); };
    touch_->moved = [this](const Touch& t) { onMoved(t); };
    touch_->ended = [this](const Touch& t) { onEnded(t); };
    touch_->cancelled = [this](const Touch& t) { onEnded(t); };
    Stage::instance().input().addTouch(touch_.get(), this);
    return true;
}

float VScroller::minOffset() const {
    return viewSize().height - container_->contentSize().height;
}

float VScroller::maxOffset() const {
    return std::max(minOffset(), 0.0f);
}

void VScroller::addChild(Node* child, int localZOrder, int tag) {
    container_->addChild(child, localZOrder, tag);
}

void VScroller::addChild(Node* child, int localZOrder, const std::string& name) {
    container_->addChild(child, localZOrder, name);
}

void VScroller::removeAllChildren(bool cleanup) {
    container_->removeAllChildren(cleanup);
}

bool VScroller::onBegan(const Touch& touch) {
    if (!visibleInTree() || !Rect{{0.0f, 0.0f}, viewSize()}.contains(toLocal(touch.location))) {
        return false;
    }
    container_->stopActions();
    dragging_ = false;
    return true;
}

void VScroller::onMoved(const Touch& touch) {
    // Finger movement in the scroller's own units; a drag that just began moves by all the
    // way travelled so far, so the content stays under the finger.
    const float now = toLocal(touch.location).y;
    float dy = now - toLocal(touch.previous).y;
    if (!dragging_) {
        const float travelled = now - toLocal(touch.start).y;
        if (std::fabs(travelled) < DRAG_THRESHOLD) {
            return;
        }
        dragging_ = true;
        dy = travelled;
        Stage::instance().input().cancelOtherClaims(touch_.get(), touch.id);
    }
    Vec2 position = container_->position();
    const bool outside = position.y < minOffset() || position.y > maxOffset();
    position.y += bounce_ && outside ? dy * 0.5f : dy;
    if (!bounce_) {
        position.y = std::clamp(position.y, minOffset(), maxOffset());
    }
    container_->setPosition(position);
}

void VScroller::onEnded(const Touch&) {
    dragging_ = false;
    settle();
}

// Springs an overscrolled container back inside its range.
void VScroller::settle() {
    const Vec2 position = container_->position();
    const float target = std::clamp(position.y, minOffset(), maxOffset());
    if (target != position.y) {
        container_->run(
            create<SlowOut>(create<GoTo>(BOUNCE_BACK_TIME, Vec2{position.x, target}), 2.0f));
    }
}

}  // namespace eg
