#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eg {

class Action;
class InputRouter;

// The scene-graph element every visible thing derives from. A node owns (retains) its
// children, keeps them ordered by local z-order and then by insertion, and carries the
// transform properties the renderer and the coordinate conversions read. Lifecycle calls run
// for a whole subtree when it joins or leaves the running scene; while a node is off stage
// its actions, timers and input listeners are paused, and `cleanup` drops them for good.
//
// Transform: position of the anchor in the parent's space, rotation in degrees clockwise,
// scale about the anchor; the anchor is a fraction of the content size.
class Node : public Object {
public:
    static constexpr int NO_TAG = -1;

    Node();
    ~Node() override;

    virtual bool init() { return true; }

    // ---- tree -------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    // Both forms are the overridable entry points; the shorter forms route to the tagged one.
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    Node* parent() const { return parent_; }
    // Children in drawing order: local z-order, then insertion order.
    const std::vector<Node*>& children() const;
    std::size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;

    // With clean-up a removed subtree loses its actions, timers and listeners; without it,
    // they stay paused and resume when the subtree is attached to the stage again.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);

    int localZOrder() const { return localZOrder_; }
    // Re-sorts the siblings; a node moved to a z-order that others share goes on top of them.
    void setLocalZOrder(int z);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // One retained object slot for whoever builds the node (a scene file's timelines).
    Object* userObject() const { return userObject_.get(); }
    void setUserObject(Object* object) { userObject_ = object; }

    // ---- transform properties ---------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    Vec2 anchorInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);

    // The uniform scale reads as scale x (both are the same unless set apart).
    float scale() const { return scaleX_; }
    void setScale(float scale);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float scale);
    void setScaleY(float scale);
    float rotation() const { return rotation_; }
    void setRotation(float degrees);

    // The rectangle (node space) that the renderer cuts this node's drawing to, if any;
    // most nodes cut nothing.
    virtual std::optional<Rect> clipRect() const { return std::nullopt; }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // This node and every ancestor are visible.
    bool visibleInTree() const;

    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color) { color_ = color; }
    // When set, children multiply their opacity and colour by this node's displayed values.
    bool cascadeOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadeColor() const { return cascadeColor_; }
    void setCascadeColor(bool on) { cascadeColor_ = on; }
    std::uint8_t displayedOpacity() const;
    Color3B displayedColor() const;

    // ---- conversions ------------------------------------------------------------------------
    const Affine& nodeToParent() const;
    Affine nodeToWorld() const;
    Affine worldToNode() const { return nodeToWorld().inverse(); }
    Vec2 toWorld(Vec2 local) const { return nodeToWorld().apply(local); }
    Vec2 toLocal(Vec2 world) const { return worldToNode().apply(world); }
    // Node space measured from the anchor point instead of the lower-left corner.
    Vec2 toLocalAR(Vec2 world) const { return toLocal(world) - anchorInPoints(); }
    // The anchor point in world space.
    Vec2 worldPosition() const { return parent_ ? parent_->toWorld(position_) : position_; }
    // The content rectangle in the parent's space (axis-aligned around the transformed box).
    Rect boundingBox() const;

    // ---- lifecycle --------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    // Per-frame work once `onEachFrame` is on; the base does nothing.
    virtual void update(float dt);

    // ---- actions and timers -----------------------------------------------------------------
    Action* run(Action* action);
    void stopActions();
    void stopAction(Action* action);
    std::size_t runningActions() const { return actionCount_; }

    void onEachFrame(int priority = 0);
    void stopEachFrame();
    bool isEachFrameOn() const;
    void every(float interval, const std::string& key, std::function<void(float)> fn);
    void once(float delay, const std::string& key, std::function<void(float)> fn);
    void cancel(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Listeners the input router holds for this node (so it can skip the rest).
    int inputListeners() const { return inputListeners_; }

protected:
    // Adds without going through the overridable forms, for kinds that redirect `addChild`.
    void attachChild(Node* child, int localZOrder, int tag, const std::string* name);

private:
    friend class ActionRunner;
    friend class InputRouter;

    void detachChildAt(std::size_t index, bool cleanup);
    void sortChildren() const;
    template <class Fn>
    void forEachChildSnapshot(Fn fn);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    std::uint64_t arrival_ = 0;
    int tag_ = NO_TAG;
    std::string name_;
    Retained<Object> userObject_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    mutable Affine nodeToParent_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;
    int inputListeners_ = 0;
    int actionCount_ = 0;
};

}  // namespace eg
