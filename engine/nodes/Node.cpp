/*
 * Keeps a retained tree of nodes and carries lifecycle calls, transforms and timers through it.
 * Attaching a child to a running node enters its subtree at once, and detaching a running child
 * exits it. Child order and the node-to-parent matrix are lazy: setters raise a dirty flag and the
 * next reader does the work. Timers and actions live in the shared frame services, tied to the
 * node's pointer, so the destructor has to drop them.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionRunner.h"
#include "engine/core/Diag.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputRouter.h"
#include "engine/nodes/FrameServices.h"

namespace eg {

namespace {

// Arrival numbers order siblings of equal z-order. One unsynchronised counter serves all nodes, so
// tree edits belong on a single thread.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    FrameServices& frame = FrameServices::instance();
    if (runningActions() > 0) {
        frame.actions().stopAll(this);
    }
    // Timers have no counter on the node, so this call is unconditional, unlike the two around it.
    frame.scheduler().unscheduleAll(this);
    if (inputListeners_ > 0) {
        frame.input().removeAll(this);
    }
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // release. Children get no exit or cleanup call here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- tree -----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) {
        addChild(child, child->localZOrder_, child->tag_);
    } else {
        Diag::assertion("Argument must be non-nil");
    }
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) {
        addChild(child, localZOrder, child->tag_);
    } else {
        Diag::assertion("Argument must be non-nil");
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) {
        child->tag_ = tag;
    }
    attachChild(child, localZOrder, tag, nullptr);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // A null child is reported by `attachChild`, so its tag must not be read before that.
    attachChild(child, localZOrder, child ? child->tag_ : NO_TAG, &name);
}

// The adding forms all end here. A child that still has a parent is refused, so it must be
// detached before it can move.
void Node::attachChild(Node* child, int localZOrder, int tag, const std::string* name) {
    if (!child) {
        Diag::assertion("Argument must be non-nil");
        return;
    }
    if (child->parent_ || child == this) {
        Diag::assertion("child already added. It can't be added again");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    if (name) {
        child->name_ = *name;
    }
    child->arrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    // The links and the list are complete by now, because enter handlers may walk the tree or
    // detach the child again.
    if (running_) {
        child->onEnter();
        // A child added after the transition would otherwise miss this call; one added earlier
        // gets it with its siblings.
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return children_;
}

// Sorts in place, so a reference from `children()` may change order or be invalidated once
// children are added or moved.
void Node::sortChildren() const {
    if (!childrenDirty_) {
        return;
    }
    // `std::sort` is not stable, so arrival must settle ties: z 0 with arrivals 5 and 9, and z -1
    // with arrival 12, come out as 12, 5, 9.
    std::sort(children_.begin(), children_.end(), [](const Node* left, const Node* right) {
        return left->localZOrder_ != right->localZOrder_ ? left->localZOrder_ < right->localZOrder_
                                                         : left->arrival_ < right->arrival_;
    });
    childrenDirty_ = false;
#ifdef WORDLOOM_VALIDATE
    for (const Node* child : children_) {
        if (child->parent_ != this) {
            Diag::assertion("Node tree: a child does not point back at its parent");
        }
    }
#endif
}

// Searches direct children in drawing order, so among duplicate tags the lowest-drawn child wins.
Node* Node::childByTag(int tag) const {
    for (Node* child : children()) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* child : children()) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// The parent may hold the last reference, so the node can be gone when this returns.
void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end()) {
        detachChildAt(static_cast<std::size_t>(found - children_.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        Diag::log(Diag::WARN, "removeChildByTag: child not found (tag %d)", tag);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // The list is read afresh on each pass, since exit and cleanup handlers may change it.
    while (!children_.empty()) {
        detachChildAt(children_.size() - 1, cleanup);
    }
}

// The list's reference is given up last, which keeps the child alive through its handlers. Its
// parent pointer also stays set until they have run.
void Node::detachChildAt(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    // The child leaves the list first, so exit handlers that walk the tree no longer see it.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    child->release();
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (parent_) {
        // Even an unchanged z-order draws a new number, which lifts the node above its equals.
        arrival_ = nextArrival();
        parent_->childrenDirty_ = true;
    }
}

// ---- transform properties -------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
    // The matrix is rebuilt on the next read, so several setters in a row cost one rebuild.
    transformDirty_ = true;
}

void Node::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

// The size also moves the pivot: at anchor 0.5, going from width 100 to 200 shifts it from 50 to
// 100.
void Node::setContentSize(Size size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    transformDirty_ = true;
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

bool Node::visibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

// Multiplies up the tree and stops at the first ancestor that does not cascade, whatever lies
// above it. Division rounds down: 200 under a cascading parent at 128 gives 25600 / 255 = 100.
std::uint8_t Node::displayedOpacity() const {
    unsigned value = opacity_;
    for (const Node* up = parent_; up && up->cascadeOpacity_; up = up->parent_) {
        value = value * up->opacity_ / 255u;
    }
    return static_cast<std::uint8_t>(value);
}

// The same walk per channel, governed by the separate colour flag.
Color3B Node::displayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* up = parent_; up && up->cascadeColor_; up = up->parent_) {
        r = r * up->color_.r / 255u;
        g = g * up->color_.g / 255u;
        b = b * up->color_.b / 255u;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b)};
}

// ---- conversions ----------------------------------------------------------------------------

const Affine& Node::nodeToParent() const {
    if (!transformDirty_) {
        return nodeToParent_;
    }
    const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    const Vec2 pivot = anchorInPoints();
    // Clockwise rotation and scale about the anchor, then the move to the position.
    Affine& m = nodeToParent_;
    // At 90 degrees and scale 1, b is -1 and c is 1, so the direction (1, 0) turns to (0, -1):
    // clockwise with y up.
    m.a = cosine * scaleX_;
    m.b = -sine * scaleX_;
    m.c = sine * scaleY_;
    m.d = cosine * scaleY_;
    // Makes the pivot land on the position. Size 100 by 40, anchor 0.5, scale 2 and position (300,
    // 200) give pivot (50, 20) and a translation of (200, 160).
    m.tx = position_.x - (m.a * pivot.x + m.c * pivot.y);
    m.ty = position_.y - (m.b * pivot.x + m.d * pivot.y);
    transformDirty_ = false;
    return m;
}

// Parents multiply on the left, so the node's own transform applies first. The world matrix is not
// cached, so a moved ancestor needs no flag passed down.
Affine Node::nodeToWorld() const {
    Affine world = nodeToParent();
    for (const Node* up = parent_; up; up = up->parent_) {
        world = up->nodeToParent() * world;
    }
    return world;
}

// Rotation can make any corner the extreme one: a 100 by 40 node turned 90 degrees has a box 40
// wide and 100 high. Children are not counted.
Rect Node::boundingBox() const {
    const Affine& m = nodeToParent();
    const Vec2 corners[] = {m.apply({0, 0}), m.apply({contentSize_.width, 0}),
                            m.apply({0, contentSize_.height}),
                            m.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// ---- lifecycle ------------------------------------------------------------------------------

template <class Fn>
void Node::forEachChildSnapshot(Fn fn) {
    // Handlers may add or remove siblings; the snapshot keeps each child alive meanwhile.
    std::vector<Node*> snapshot = children();
    // The whole snapshot is retained before the first handler runs, as that handler could release
    // a later sibling.
    for (Node* child : snapshot) {
        child->retain();
    }
    for (Node* child : snapshot) {
        // A child detached by an earlier handler is skipped.
        if (child->parent_ == this) {
            fn(child);
        }
        child->release();
    }
}

void Node::onEnter() {
    // Set before the walk: a child added by a handler is not in the snapshot, and `attachChild`
    // enters it only if this is already true. Overrides must call the base for the same reason.
    running_ = true;
    FrameServices::instance().scheduler().resumeTarget(this);
    forEachChildSnapshot([](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachChildSnapshot([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExit() {
    FrameServices::instance().scheduler().pauseTarget(this);
    // Cleared before the walk, so a child added by an exit handler is not entered.
    running_ = false;
    transitionFinished_ = false;
    forEachChildSnapshot([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    // Input listeners stay: a cleaned-up node that is attached again still hears input. They
    // go with the node itself.
    stopActions();
    FrameServices::instance().scheduler().unscheduleAll(this);
    forEachChildSnapshot([](Node* child) { child->cleanup(); });
}

void Node::update(float) {}

// ---- actions and timers ---------------------------------------------------------------------

Action* Node::run(Action* action) {
    if (!action) {
        Diag::assertion("Argument must be non-nil");
        return nullptr;
    }
    FrameServices::instance().actions().add(action, this);
    return action;
}

void Node::stopActions() {
    if (runningActions() > 0) {
        FrameServices::instance().actions().stopAll(this);
    }
}

void Node::stopAction(Action* action) {
    FrameServices::instance().actions().stop(action);
}

// Off stage, `!running_` is passed as true, and `onEnter` later resumes the node's entries. The
// lambda goes through the virtual `update`, so overrides are reached.
void Node::onEachFrame(int priority) {
    FrameServices::instance().scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::stopEachFrame() {
    FrameServices::instance().scheduler().unscheduleUpdate(this);
}

bool Node::isEachFrameOn() const {
    return FrameServices::instance().scheduler().hasUpdate(this);
}

// The node and key together name the timer; `cancel` and `isScheduled` need the same pair.
void Node::every(float interval, const std::string& key, std::function<void(float)> fn) {
    FrameServices::instance().scheduler().schedule(this, key, interval, std::move(fn), !running_);
}

void Node::once(float delay, const std::string& key, std::function<void(float)> fn) {
    FrameServices::instance().scheduler().scheduleOnce(this, key, delay, std::move(fn), !running_);
}

void Node::cancel(const std::string& key) {
    FrameServices::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return FrameServices::instance().scheduler().isScheduled(this, key);
}

}  // namespace eg
