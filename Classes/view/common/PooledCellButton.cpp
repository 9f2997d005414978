/*
 * Replaces a button's tap handler with one for the current screen; a null button is ignored.
 */
#include "view/common/PooledCellButton.h"

#include "engine/controls/PushButton.h"

void wirePooledCellButton(eg::PushButton* button, eg::Object* target,
                          std::function<void(eg::Node*)> handler) {
    if (button == nullptr) {
        return;
    }
    button->removeTargets(eg::PushButton::TOUCH_UP_INSIDE);
    // The handler receives the button itself, so one handler can serve many cells.
    button->addTarget(
        target,
        [handler = std::move(handler), button](eg::Object*, eg::PushButton::Event) {
            handler(button);
        },
        eg::PushButton::TOUCH_UP_INSIDE);
    button->setSwallowTouches(false);
}
