/*
 * Turns a point given relative to a corner or the centre of its parent into coordinates counted
 * from the parent's bottom-left.
 */
#include "engine/scenefile/SceneFileGeometry.h"

namespace eg {

Vec2 LayoutPoint::resolve(Size parent) const {
    const float dx = x.resolve(parent.width);
    const float dy = y.resolve(parent.height);
    switch (from) {
        case LayoutCorner::BOTTOM_LEFT:
            return {dx, dy};
        case LayoutCorner::BOTTOM_RIGHT:
            return {parent.width - dx, dy};
        case LayoutCorner::TOP_LEFT:
            return {dx, parent.height - dy};
        case LayoutCorner::TOP_RIGHT:
            // With x 20 and y 30 points in a parent of 720 by 1280 this gives (700, 1250).
            return {parent.width - dx, parent.height - dy};
        case LayoutCorner::CENTER:
            return {parent.width * 0.5f + dx, parent.height * 0.5f + dy};
    }
    return {dx, dy};
}

}  // namespace eg
