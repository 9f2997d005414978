#include "engine/nodes/SceneNode.h"

#include "engine/app/Stage.h"

namespace eg {

bool SceneNode::init() {
    setContentSize(Stage::instance().winSize());
    return true;
}

}  // namespace eg
