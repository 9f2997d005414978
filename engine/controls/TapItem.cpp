/*
 * Shows one of up to three looks and runs a callback on activation. Changes to the enabled or
 * selected state or to a look go through refreshLook, which picks the one to show. The content
 * size, taken from the normal look, is also the area that contains tests.
 */
#include "engine/controls/TapItem.h"

namespace eg {

TapItem::TapItem() {
    setAnchor({0.5f, 0.5f});
}

void TapItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    refreshLook();
}

void TapItem::select() {
    selected_ = true;
    refreshLook();
}

void TapItem::unselect() {
    selected_ = false;
    refreshLook();
}

void TapItem::activate() {
    if (enabled_ && callback_) {
        // The callback may release the item or replace callback_, so both are held locally during
        // the call.
        Retained<TapItem> self(this);
        Callback callback = callback_;
        callback(this);
    }
}

void TapItem::replaceLook(Retained<Node>& slot, Node* look) {
    if (slot) {
        slot->removeFromParent();
    }
    slot = look;
    if (look) {
        look->removeFromParent();
        look->setAnchor({0.0f, 0.0f});
        look->setPosition(0.0f, 0.0f);
        attachChild(look, 0, NO_TAG, nullptr);
    }
    refreshLook();
}

void TapItem::setNormalLook(Node* look) {
    replaceLook(normal_, look);
    // Clearing the normal look keeps the previous size.
    if (look) {
        setContentSize(look->contentSize());
    }
}

void TapItem::setSelectedLook(Node* look) {
    replaceLook(selectedLook_, look);
}

void TapItem::setDisabledLook(Node* look) {
    replaceLook(disabled_, look);
}

void TapItem::refreshLook() {
    Node* shown = normal_.get();
    // A disabled item without a disabled look shows the normal one, even when selected.
    if (!enabled_ && disabled_) {
        shown = disabled_.get();
    } else if (enabled_ && selected_ && selectedLook_) {
        shown = selectedLook_.get();
    }
    for (Node* look : {normal_.get(), selectedLook_.get(), disabled_.get()}) {
        if (look) {
            look->setVisible(look == shown);
        }
    }
}

bool TapItem::contains(Vec2 world) const {
    return Rect{{0.0f, 0.0f}, contentSize()}.contains(toLocal(world));
}

}  // namespace eg
