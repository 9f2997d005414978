/*
 * Registers one swallowing touch handler and turns its four callbacks into selection changes. They
 * share selected_: a press sets it, moves replace it, and a release or a cancel clears it. Whether
 * the menu is enabled is checked at the press alone, so a touch already claimed runs to its end.
 */
#include "engine/controls/TapMenu.h"

#include "engine/app/Stage.h"
#include "engine/controls/TapItem.h"

namespace eg {

bool TapMenu::init() {
    setContentSize(Stage::instance().winSize());
    touch_ = create<TouchHandler>();
    touch_->setSwallow(true);
    touch_->began = [this](const Touch& t) { return onBegan(t); };
    touch_->moved = [this](const Touch& t) { onMoved(t); };
    touch_->ended = [this](const Touch& t) { onEnded(t); };
    touch_->cancelled = [this](const Touch& t) { onCancelled(t); };
    Stage::instance().input().addTouch(touch_.get(), this);
    return true;
}

// Topmost first, like the touch routing itself.
TapItem* TapMenu::itemAt(Vec2 world) const {
    const auto& items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<TapItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->contains(world)) {
            return item;
        }
    }
    return nullptr;
}

bool TapMenu::onBegan(const Touch& touch) {
    if (!enabled_ || !visibleInTree()) {
        return false;
    }
    TapItem* item = itemAt(touch.location);
    if (!item) {
        return false;
    }
    selected_ = item;
    item->select();
    return true;
}

void TapMenu::onMoved(const Touch& touch) {
    // Off the items this is null, which drops the selection but keeps the touch, so sliding back
    // onto an item selects it again.
    TapItem* item = itemAt(touch.location);
    if (item == selected_.get()) {
        return;
    }
    if (selected_) {
        selected_->unselect();
    }
    selected_ = item;
    if (item) {
        item->select();
    }
}

void TapMenu::onEnded(const Touch& touch) {
    // The local reference keeps the item alive if its callback removes it from the menu.
    Retained<TapItem> item = selected_;
    selected_ = nullptr;
    if (!item) {
        return;
    }
    item->unselect();
    if (item->parent() == this && item->contains(touch.location)) {
        item->activate();
    }
}

void TapMenu::onCancelled(const Touch&) {
    if (selected_) {
        selected_->unselect();
    }
    selected_ = nullptr;
}

}  // namespace eg
