/*
 * Passes lifecycle calls on to the stencil by hand, because Node's own walk covers just the child
 * list. A stencil swapped while this node runs exits or enters on the spot.
 */
#include "engine/nodes/MaskNode.h"

namespace eg {

void MaskNode::setStencil(Node* stencil) {
    if (stencil_ == Retained<Node>(stencil)) {
        return;
    }
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void MaskNode::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void MaskNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) {
        stencil_->onEnterTransitionDidFinish();
    }
}

// The stencil leaves before the children, the reverse of entering.
void MaskNode::onExit() {
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

void MaskNode::cleanup() {
    if (stencil_) {
        stencil_->cleanup();
    }
    Node::cleanup();
}

}  // namespace eg
