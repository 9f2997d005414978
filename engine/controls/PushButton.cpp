/*
 * Turns touches into highlight changes and control events. The touch callbacks track whether the
 * finger is inside, set the highlight and then call sendEvents, which looks up the bindings. The
 * setters for state, title, colour, background and size end in refreshLook, which works out the
 * whole appearance again from the stored fields. init must run before the button can react, since
 * it registers the touch handler and creates the label.
 */
#include "engine/controls/PushButton.h"

#include "engine/app/Stage.h"
#include "engine/nodes/SliceImage.h"

namespace eg {

namespace {

// A mask with several bits is sent in this order, and an event missing from the list would reach
// no handler.
constexpr unsigned kEventOrder[] = {
    PushButton::TOUCH_DOWN,       PushButton::DRAG_INSIDE,  PushButton::DRAG_OUTSIDE,
    PushButton::DRAG_ENTER,       PushButton::DRAG_EXIT,    PushButton::TOUCH_UP_INSIDE,
    PushButton::TOUCH_UP_OUTSIDE, PushButton::TOUCH_CANCEL, PushButton::VALUE_CHANGED,
};

// Backgrounds sit under the title, which sits on top of everything else of the button.
constexpr int kBackgroundZ = -1;
constexpr int kTitleZ = 1;

}  // namespace

PushButton::PushButton() {
    setAnchor({0.5f, 0.5f});
    touch_ = create<TouchHandler>();
    touch_->setSwallow(true);
}

bool PushButton::init() {
    // The callbacks capture this without retaining it, so the button and its handler form no
    // reference cycle; they are valid only while the button lives.
    touch_->began = [this](const Touch& t) { return onBegan(t); };
    touch_->moved = [this](const Touch& t) { onMoved(t); };
    touch_->ended = [this](const Touch& t) { onEnded(t); };
    touch_->cancelled = [this](const Touch& t) { onCancelled(t); };
    Stage::instance().input().addTouch(touch_.get(), this);
    label_ = create<TextNode>();
    attachChild(label_.get(), kTitleZ, NO_TAG, nullptr);
    refreshLook();
    return true;
}

// ---- bindings -------------------------------------------------------------------------------

void PushButton::addTarget(Object* target, Handler handler, unsigned mask) {
    // Bits outside the known events are cut off; a binding with no bits left, or with an empty
    // handler, is not stored.
    if (handler && (mask & ALL_EVENTS) != 0) {
        bindings_.push_back({target, std::move(handler), mask & ALL_EVENTS});
    }
}

void PushButton::removeTargets(unsigned mask) {
    for (Binding& binding : bindings_) {
        binding.mask &= ~mask;
    }
    // A binding for TOUCH_DOWN and TOUCH_UP_INSIDE that loses the second stays for the first; it
    // goes once its mask is 0.
    std::erase_if(bindings_, [](const Binding& b) { return b.mask == 0; });
}

void PushButton::removeTarget(const Object* target, unsigned mask) {
    for (Binding& binding : bindings_) {
        if (binding.target == target) {
            binding.mask &= ~mask;
        }
    }
    std::erase_if(bindings_, [](const Binding& b) { return b.mask == 0; });
}

std::size_t PushButton::bindingCount(Event event) const {
    return static_cast<std::size_t>(std::count_if(
        bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.mask & event; }));
}

void PushButton::sendEvents(unsigned mask) {
    // A handler may unbind, remove or release the button: work on copies, keep it alive.
    Retained<PushButton> self(this);
    for (unsigned event : kEventOrder) {
        if ((mask & event) == 0) {
            continue;
        }
        // Collected afresh for each event: a handler unbound during one event still gets that
        // event if it was already collected, but not the next one in the mask.
        std::vector<Handler> handlers;
        for (const Binding& binding : bindings_) {
            if (binding.mask & event) {
                handlers.push_back(binding.handler);
            }
        }
        for (const Handler& handler : handlers) {
            handler(this, static_cast<Event>(event));
        }
    }
}

// ---- state ----------------------------------------------------------------------------------

void PushButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Dropping the highlight here means that enabling the button again shows the normal look.
    if (!enabled) {
        highlighted_ = false;
    }
    refreshLook();
}

void PushButton::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    refreshLook();
}

PushButton::State PushButton::state() const {
    // Disabled wins over a highlight set in the meantime.
    if (!enabled_) {
        return DISABLED;
    }
    return highlighted_ ? HIGHLIGHTED : NORMAL;
}

// ---- looks ----------------------------------------------------------------------------------

void PushButton::setBackground(State state, Node* background) {
    if (backgrounds_[state]) {
        backgrounds_[state]->removeFromParent();
    }
    // Stored in the retaining slot before it leaves its old parent, whose reference may be the
    // only other one.
    backgrounds_[state] = background;
    if (background) {
        background->removeFromParent();
        attachChild(background, kBackgroundZ, NO_TAG, nullptr);
    }
    refreshLook();
}

void PushButton::setTitle(State state, const std::string& title) {
    titles_[state] = title;
    refreshLook();
}

const std::string& PushButton::title(State state) const {
    // An empty title counts as unset, so a state cannot blank out the normal title.
    return titles_[state].empty() ? titles_[NORMAL] : titles_[state];
}

void PushButton::setTitleColor(State state, Color3B color) {
    titleColors_[state] = color;
    hasTitleColor_[state] = true;
    refreshLook();
}

Color3B PushButton::titleColor(State state) const {
    // No colour value could mean unset, so a separate flag records the choice.
    return hasTitleColor_[state] ? titleColors_[state] : titleColors_[NORMAL];
}

void PushButton::setPreferredSize(Size size) {
    preferredSize_ = size;
    refreshLook();
}

void PushButton::refreshLook() {
    const State current = state();
    Node* normal = backgrounds_[NORMAL].get();
    Size size = preferredSize_;
    // One side at zero or below discards the whole preferred size: 100 x 0 takes both sides from
    // the normal background.
    if ((size.width <= 0.0f || size.height <= 0.0f) && normal) {
        size = normal->contentSize();
    }
    setContentSize(size);
    Node* shown = backgrounds_[current] ? backgrounds_[current].get() : normal;
    for (const auto& background : backgrounds_) {
        if (!background) {
            continue;
        }
        // Comparing nodes rather than states keeps a node visible when two states share it.
        background->setVisible(background.get() == shown);
        background->setAnchor({0.5f, 0.5f});
        background->setPosition(size.width * 0.5f, size.height * 0.5f);
        // Other kinds of background keep their own size and are just centred.
        if (auto* slice = dynamic_cast<SliceImage*>(background.get())) {
            slice->setPreferredSize(size);
        }
    }
    // Setters may run before init has made the label; their values are stored and init's refresh
    // applies them.
    if (label_) {
        label_->setText(title(current));
        label_->setColor(titleColor(current));
        label_->setPosition(size.width * 0.5f, size.height * 0.5f);
        label_->setFitRoom(size.width, size.height);  // a larger text size stays on the button
    }
}

// ---- touches --------------------------------------------------------------------------------

bool PushButton::hit(Vec2 world) const {
    // The point is converted to the button's own space, so the rectangle starts at zero wherever
    // the button sits.
    return Rect{{0.0f, 0.0f}, contentSize()}.contains(toLocal(world));
}

bool PushButton::onBegan(const Touch& touch) {
    if (!enabled_ || !visibleInTree() || !hit(touch.location)) {
        return false;
    }
    pressedInside_ = true;
    // The highlight changes before the event goes out, so handlers see the pressed state.
    setHighlighted(true);
    sendEvents(TOUCH_DOWN);
    return true;
}

void PushButton::onMoved(const Touch& touch) {
    if (!enabled_ || !visibleInTree()) {
        return;
    }
    const bool inside = hit(touch.location);
    if (inside && !pressedInside_) {
        pressedInside_ = true;
        setHighlighted(true);
        sendEvents(DRAG_ENTER);
    } else if (!inside && pressedInside_) {
        pressedInside_ = false;
        setHighlighted(false);
        sendEvents(DRAG_EXIT);
    }
    // Crossing the edge sends two events for one move: dragging out gives DRAG_EXIT, then
    // DRAG_OUTSIDE.
    sendEvents(inside ? DRAG_INSIDE : DRAG_OUTSIDE);
}

void PushButton::onEnded(const Touch& touch) {
    // The press is cleared even if the button was disabled during the touch; only the event is
    // held back.
    pressedInside_ = false;
    setHighlighted(false);
    if (!enabled_) {
        return;
    }
    sendEvents(hit(touch.location) ? TOUCH_UP_INSIDE : TOUCH_UP_OUTSIDE);
}

void PushButton::onCancelled(const Touch&) {
    pressedInside_ = false;
    setHighlighted(false);
    // Unlike onEnded, this does not check enabled_, so a button disabled during the touch still
    // reports the cancel.
    sendEvents(TOUCH_CANCEL);
}

}  // namespace eg
