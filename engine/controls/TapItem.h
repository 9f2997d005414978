#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/nodes/Node.h"

namespace eg {

// One entry of a tap menu: a normal look, an optional selected look shown while a finger is on
// it, and a callback that receives the item when a press is released on it.
class TapItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;

    TapItem();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void select();
    void unselect();
    // Runs the callback (when enabled).
    void activate();

    // The looks; the item takes the normal look's size.
    void setNormalLook(Node* look);
    void setSelectedLook(Node* look);
    void setDisabledLook(Node* look);
    Node* normalLook() const { return normal_.get(); }
    Node* selectedLook() const { return selectedLook_.get(); }

    // Whether `world` falls inside the item's bounds.
    bool contains(Vec2 world) const;

private:
    void replaceLook(Retained<Node>& slot, Node* look);
    void refreshLook();

    Callback callback_;
    Retained<Node> normal_;
    Retained<Node> selectedLook_;
    Retained<Node> disabled_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eg
