#pragma once

#include <string>

#include "engine/nodes/MaskNode.h"

// A clipping node that takes its mask from its children: a `QXStencilNode` added to it
// becomes the stencil (with the stencil's alpha threshold) instead of a drawn child, so an
// artist builds a masked area in a scene file by nesting the two.
class QXClippingNode : public eg::MaskNode {
public:
    // True, and the node is now the stencil, when `node` is a `QXStencilNode`.
    bool addStencil(eg::Node* node);

    void addChild(eg::Node* child, int localZOrder, int tag) override;
    void addChild(eg::Node* child, int localZOrder, const std::string& name) override;
    using eg::MaskNode::addChild;
};
