#pragma once

#include "engine/core/Affine.h"
#include "engine/core/BlendFunc.h"
#include "engine/core/Object.h"
#include "engine/nodes/Node.h"
#include "engine/resources/Texture.h"

namespace eg {

// The renderer's per-frame drawing context (defined by the renderer).
class RenderContext;

// A node that draws itself: the renderer calls `draw` in scene order with the node's
// node-to-world transform (design points), and the subclass issues its own geometry through
// the context. The texture and blend function are the node's, for the subclass to use.
class CustomDrawNode : public Node {
public:
    virtual void draw(RenderContext& context, const Affine& nodeToWorld);

    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }
    BlendFunc blend() const { return blend_; }
    void setBlend(BlendFunc blend) { blend_ = blend; }

private:
    Retained<Texture> texture_;
    BlendFunc blend_ = BlendFunc::alphaBlend();
};

}  // namespace eg
