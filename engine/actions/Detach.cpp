/*
 * Takes the target off its parent; without a target nothing happens.
 */
#include "engine/actions/Detach.h"

#include "engine/nodes/Node.h"

namespace eg {

void Detach::fire() {
    if (target_) {
        target_->removeFromParent(true);
    }
}

}  // namespace eg
