#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/Node.h"

namespace eg {

// A vertical scroll view: a view rectangle (the content size) showing part of an inner
// container that moves up and down with the finger. Children added to the scroller go into the
// container. Dragging past an end stretches at half speed and springs back on release when
// bounce is on; a quick release glides on and slows down. Once a drag moves further than a few
// points the scroller takes the touch from the buttons under the finger (they get a cancel), so a
// drag never also taps a cell. The mouse wheel over the view moves the content too (within its
// range, no bounce). Drawing is clipped to the view rectangle.
class VScroller : public Node {
public:
    // Movement (in points) after which a touch counts as a drag.
    static constexpr float DRAG_THRESHOLD = 8.0f;
    // Seconds the spring-back after an overscroll takes.
    static constexpr float BOUNCE_BACK_TIME = 0.2f;
    // Release speed (points per second) below which the content does not glide on.
    static constexpr float MIN_GLIDE_SPEED = 50.0f;
    // Fraction of the glide speed left after one second.
    static constexpr float GLIDE_DECAY_PER_SECOND = 0.05f;
    // Points one notch of the mouse wheel moves the content.
    static constexpr float WHEEL_STEP = 40.0f;

    bool init() override;

    Size viewSize() const { return contentSize(); }
    void setViewSize(Size size) { setContentSize(size); }
    Node* container() const { return container_.get(); }
    bool bounce() const { return bounce_; }
    void setBounce(bool bounce) { bounce_ = bounce; }
    bool scrollBarVisible() const { return scrollBarVisible_; }
    void setScrollBarVisible(bool visible) { scrollBarVisible_ = visible; }
    // The view: content outside it is not drawn.
    std::optional<Rect> clipRect() const override {
        return Rect{0.0f, 0.0f, viewSize().width, viewSize().height};
    }
    bool isDragging() const { return dragging_; }
    bool isGliding() const { return glideSpeed_ != 0.0f; }

    // The container's lowest and highest y: the top of the content meets the top of the view
    // at the lowest, its bottom meets the view's bottom at the highest (the same when the
    // content is shorter than the view).
    float minOffset() const;
    float maxOffset() const;

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildren(bool cleanup = true) override;
    // Moves a gliding container.
    void update(float dt) override;

private:
    struct MoveSample {
        std::uint64_t frame;
        float dy;
    };

    bool onBegan(const Touch& touch);
    bool onWheel(Vec2 location, float steps);
    bool containsPoint(Vec2 location) const;
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch);
    void settle();
    void recordMove(float dy);
    float releaseSpeed() const;
    void stopGlide();

    Retained<Node> container_;
    Retained<TouchHandler> touch_;
    bool bounce_ = true;
    bool scrollBarVisible_ = true;
    bool dragging_ = false;
    std::vector<MoveSample> samples_;
    float glideSpeed_ = 0.0f;
};

}  // namespace eg
