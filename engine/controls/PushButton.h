#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/TextNode.h"

namespace eg {

// A push button with normal, highlighted and disabled looks (a background node and a title
// per state, falling back to the normal one). It claims touches inside its bounds while it is
// enabled and visible in the tree, updates its highlight, and then sends the usual control
// events to the handlers bound for them. It swallows the touches it claims unless told not to.
class PushButton : public Node {
public:
    enum State { NORMAL = 0, HIGHLIGHTED = 1, DISABLED = 2 };
    enum Event : unsigned {
        TOUCH_DOWN = 1u << 0,
        DRAG_INSIDE = 1u << 1,
        DRAG_OUTSIDE = 1u << 2,
        DRAG_ENTER = 1u << 3,
        DRAG_EXIT = 1u << 4,
        TOUCH_UP_INSIDE = 1u << 5,
        TOUCH_UP_OUTSIDE = 1u << 6,
        TOUCH_CANCEL = 1u << 7,
        VALUE_CHANGED = 1u << 8,
        ALL_EVENTS = (1u << 9) - 1,
    };
    using Handler = std::function<void(Object* sender, Event event)>;

    PushButton();
    bool init() override;

    // Binds `handler` (on behalf of `target`, used only to unbind) to every event in `mask`.
    void addTarget(Object* target, Handler handler, unsigned mask);
    // Drops every binding of these events, whoever made it.
    void removeTargets(unsigned mask);
    void removeTarget(const Object* target, unsigned mask);
    std::size_t bindingCount(Event event) const;
    // Calls the handlers bound to each event in `mask`, in binding order.
    void sendEvents(unsigned mask);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    State state() const;

    bool swallowTouches() const { return touch_->swallow(); }
    void setSwallowTouches(bool swallow) { touch_->setSwallow(swallow); }

    // Per-state looks. A background is shown at the button's size (a nine-slice one stretches).
    void setBackground(State state, Node* background);
    Node* background(State state) const { return backgrounds_[state].get(); }
    void setTitle(State state, const std::string& title);
    const std::string& title(State state) const;
    void setTitleColor(State state, Color3B color);
    Color3B titleColor(State state) const;
    TextNode* titleLabel() const { return label_.get(); }
    // The button's size; zero means "the normal background's size".
    void setPreferredSize(Size size);

private:
    struct Binding {
        Object* target;
        Handler handler;
        unsigned mask;
    };

    bool hit(Vec2 world) const;
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch);
    void onCancelled(const Touch& touch);
    void refreshLook();

    Retained<TouchHandler> touch_;
    std::vector<Binding> bindings_;
    std::array<Retained<Node>, 3> backgrounds_;
    std::array<std::string, 3> titles_;
    std::array<Color3B, 3> titleColors_;
    std::array<bool, 3> hasTitleColor_{};
    Retained<TextNode> label_;
    Size preferredSize_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool pressedInside_ = false;
};

}  // namespace eg
