#pragma once

#include "engine/core/Object.h"
#include "engine/nodes/Node.h"

namespace eg {

// Shows its children only where a stencil node covers: where the stencil's texels have an
// alpha above the threshold, or its whole quads at a threshold of 1 (the default). The stencil
// is not a child; it is drawn (into the mask only) in this node's space, and it enters and
// leaves the stage with this node so its own actions and timelines run. Subclasses can pick
// the stencil out of `addChild`.
class MaskNode : public Node {
public:
    Node* stencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    float alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;

private:
    Retained<Node> stencil_;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
};

}  // namespace eg
