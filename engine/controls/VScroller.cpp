/*
 * Scrolls by changing the container's y, driven by a drag, a glide after the release or a
 * spring-back action. A press stops the latter two, moves past the threshold start the drag and
 * record samples, and the release turns the samples into a glide or a spring-back. The glide runs
 * in update, which is switched on at the release and off again once the glide speed is zero.
 */
#include "engine/controls/VScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/app/Stage.h"

namespace eg {

namespace {

// Frames of finger movement the release speed is measured over.
constexpr std::uint64_t kSpeedFrames = 3;

}  // namespace

bool VScroller::init() {
    container_ = create<Node>();
    // addChild is redirected into the container, so the container itself has to be attached
    // another way.
    attachChild(container_.get(), 0, NO_TAG, nullptr);
    touch_ = create<TouchHandler>();
    touch_->setSwallow(true);
    touch_->began = [this](const Touch& t) { return onBegan(t); };
    touch_->moved = [this](const Touch& t) { onMoved(t); };
    touch_->ended = [this](const Touch& t) { onEnded(t); };
    touch_->cancelled = [this](const Touch& t) { onEnded(t); };
    touch_->wheel = [this](Vec2 location, float steps) { return onWheel(location, steps); };
    Stage::instance().input().addTouch(touch_.get(), this);
    return true;
}

float VScroller::minOffset() const {
    // With a view 300 high and content of 500 this is -200 and maxOffset is 0; content of 200
    // gives 100 for both, which pins it to the top.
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

bool VScroller::containsPoint(Vec2 location) const {
    return visibleInTree() && Rect{{0.0f, 0.0f}, viewSize()}.contains(toLocal(location));
}

bool VScroller::onBegan(const Touch& touch) {
    if (!containsPoint(touch.location)) {
        return false;
    }
    container_->stopActions();
    stopGlide();
    samples_.clear();
    dragging_ = false;
    return true;
}

// A notch away from the player shows what lies above: the content moves down.
bool VScroller::onWheel(Vec2 location, float steps) {
    if (!containsPoint(location) || dragging_) {
        return false;
    }
    container_->stopActions();
    stopGlide();
    Vec2 position = container_->position();
    position.y = std::clamp(position.y - steps * WHEEL_STEP, minOffset(), maxOffset());
    container_->setPosition(position);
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
        // With a start at 100, a move to 105 is ignored and the next one to 110 moves the content
        // by 10, not 5.
        dy = travelled;
        Stage::instance().input().cancelOtherClaims(touch_.get(), touch.id);
    }
    Vec2 position = container_->position();
    // Judged before the move is added: the move that crosses an end counts in full, and halving
    // starts with the next one.
    const bool outside = position.y < minOffset() || position.y > maxOffset();
    position.y += bounce_ && outside ? dy * 0.5f : dy;
    if (!bounce_) {
        position.y = std::clamp(position.y, minOffset(), maxOffset());
    }
    container_->setPosition(position);
    // The samples take the finger's full movement, even where the content moved half as far or was
    // stopped.
    recordMove(dy);
}

void VScroller::recordMove(float dy) {
    const std::uint64_t frame = Stage::instance().stats().frames;
    // At frame 10 this keeps frames 8, 9 and 10, so the list stays short during a long drag.
    std::erase_if(samples_, [&](const MoveSample& s) { return s.frame + kSpeedFrames <= frame; });
    samples_.push_back({frame, dy});
}

// The finger's speed over the last few frames before the release, in points per second.
float VScroller::releaseSpeed() const {
    // Moves of 6 points each in frames 8 and 9, released in frame 10 at 1/60 second a frame, give
    // 12 / (2 / 60) = 360. A finger held still for three frames leaves no sample in the window, so
    // the result is 0.
    const Stage& stage = Stage::instance();
    const std::uint64_t now = stage.stats().frames;
    float distance = 0.0f;
    std::uint64_t oldest = now;
    for (const MoveSample& sample : samples_) {
        if (sample.frame + kSpeedFrames > now) {
            distance += sample.dy;
            oldest = std::min(oldest, sample.frame);
        }
    }
    const float frameTime =
        stage.stats().lastDt > 0.0f ? stage.stats().lastDt : stage.frameInterval();
    // Moves recorded in one frame happened between two ticks: at least one frame passed.
    const std::uint64_t frames = std::max<std::uint64_t>(1, now - oldest);
    return distance / (static_cast<float>(frames) * frameTime);
}

void VScroller::onEnded(const Touch&) {
    const bool wasDragging = dragging_;
    dragging_ = false;
    const float y = container_->position().y;
    const bool inside = y >= minOffset() && y <= maxOffset();
    const float speed = wasDragging ? releaseSpeed() : 0.0f;
    samples_.clear();
    // An overscrolled container skips the glide however fast the finger was, because it first has
    // to return to its range.
    if (inside && std::fabs(speed) >= MIN_GLIDE_SPEED) {
        glideSpeed_ = speed;
        onEachFrame();
        return;
    }
    settle();
}

void VScroller::update(float dt) {
    if (glideSpeed_ == 0.0f) {
        stopEachFrame();
        return;
    }
    Vec2 position = container_->position();
    position.y += glideSpeed_ * dt;
    // The power of dt ties the slowdown to elapsed time, not to the number of frames: a speed of
    // 1000 is about 224 after half a second.
    glideSpeed_ *= std::pow(GLIDE_DECAY_PER_SECOND, dt);
    const float clamped = std::clamp(position.y, minOffset(), maxOffset());
    if (clamped != position.y || std::fabs(glideSpeed_) < MIN_GLIDE_SPEED) {
        position.y = clamped;
        stopGlide();
    }
    container_->setPosition(position);
}

void VScroller::stopGlide() {
    glideSpeed_ = 0.0f;
    stopEachFrame();
}

// Springs an overscrolled container back inside its range.
void VScroller::settle() {
    const Vec2 position = container_->position();
    const float target = std::clamp(position.y, minOffset(), maxOffset());
    if (target != position.y) {
        container_->run(
            create<EaseOut>(create<MoveTo>(BOUNCE_BACK_TIME, Vec2{position.x, target}), 2.0f));
    }
}

}  // namespace eg
