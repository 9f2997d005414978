/*
 * Gives the scene the current window size; init cannot fail.
 */
#include "engine/nodes/SceneNode.h"

#include "engine/nodes/FrameServices.h"

namespace eg {

bool SceneNode::init() {
    setContentSize(FrameServices::instance().winSize());
    return true;
}

}  // namespace eg
