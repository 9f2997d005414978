/*
 * Diverts stencil children into the mask. Both addChild overrides offer the child to addStencil
 * first, and only a refused one joins the ordinary children; a stencil's z-order, tag or name is
 * therefore not used.
 */
#include "view/common/QXClippingNode.h"

#include "view/common/QXStencilNode.h"

bool QXClippingNode::addStencil(eg::Node* node) {
    auto* stencil = dynamic_cast<QXStencilNode*>(node);
    if (stencil == nullptr) {
        return false;
    }
    setStencil(stencil);
    setAlphaThreshold(stencil->GetAlphaThreshold());
    return true;
}

void QXClippingNode::addChild(eg::Node* child, int localZOrder, int tag) {
    if (!addStencil(child)) {
        eg::MaskNode::addChild(child, localZOrder, tag);
    }
}

void QXClippingNode::addChild(eg::Node* child, int localZOrder, const std::string& name) {
    if (!addStencil(child)) {
        eg::MaskNode::addChild(child, localZOrder, name);
    }
}
