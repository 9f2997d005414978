/*
 * Turns the target's visibility on when fired; without a target nothing happens.
 */
#include "engine/actions/ShowIt.h"

#include "engine/nodes/Node.h"

namespace eg {

void ShowIt::fire() {
    if (target_) {
        target_->setVisible(true);
    }
}

}  // namespace eg
