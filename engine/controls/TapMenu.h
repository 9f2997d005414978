#pragma once

#include "engine/core/Object.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/Node.h"

namespace eg {

class TapItem;

// Holds tap items and routes one touch to them: a press selects the item under the finger,
// sliding moves the selection, and releasing on the selected item activates it. The menu
// claims (and swallows) only touches that start on an enabled, visible item.
class TapMenu : public Node {
public:
    bool init() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    TapItem* selectedItem() const { return selected_.get(); }

private:
    TapItem* itemAt(Vec2 world) const;
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch);
    void onCancelled(const Touch& touch);

    Retained<TouchHandler> touch_;
    Retained<TapItem> selected_;
    bool enabled_ = true;
};

}  // namespace eg
