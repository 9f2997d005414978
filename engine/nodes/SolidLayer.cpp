/*
 * Runs the base init first, then splits the constructor's colour into colour and opacity.
 */
#include "engine/nodes/SolidLayer.h"

namespace eg {

bool SolidLayer::init() {
    if (!LayerNode::init()) {
        return false;
    }
    setColor({initial_.r, initial_.g, initial_.b});
    setOpacity(initial_.a);
    return true;
}

}  // namespace eg
