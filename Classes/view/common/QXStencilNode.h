#pragma once

#include <string>

#include "engine/nodes/ImageNode.h"
#include "engine/scenefile/SceneFileOwner.h"

// The picture that shapes a clipping node's mask. Placed under a `QXClippingNode` in a scene
// file it is not drawn; its texels above the alpha threshold (custom float property
// "m_fAlphaThreshold", 1 = the whole quad) show the clipping node's other children.
class QXStencilNode : public eg::ImageNode, public eg::SceneFileOwner {
public:
    float GetAlphaThreshold() const { return m_fAlphaThreshold; }

    // Takes "m_fAlphaThreshold" when it is a float; everything else is ignored.
    void customProperty(const std::string& name, const eg::CustomValue& value) override;

private:
    float m_fAlphaThreshold = 1.0f;
};
