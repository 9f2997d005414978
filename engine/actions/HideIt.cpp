/*
 * Turns the target's visibility off when fired; without a target nothing happens.
 */
#include "engine/actions/HideIt.h"

#include "engine/nodes/Node.h"

namespace eg {

void HideIt::fire() {
    if (target_) {
        target_->setVisible(false);
    }
}

}  // namespace eg
