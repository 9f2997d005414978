#pragma once

#include "engine/nodes/Node.h"

namespace eg {

// The root of what the stage shows; it covers the design size.
class SceneNode : public Node {
public:
    bool init() override;
};

}  // namespace eg
