/*
 * Starts claiming touches as soon as it is created, provided the base layer initialises.
 */
#include "engine/nodes/BlockingLayer.h"

namespace eg {

bool BlockingLayer::init() {
    if (!SolidLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setSwallowTouches(true);
    return true;
}

}  // namespace eg
