#pragma once

#include "engine/core/BlendFunc.h"
#include "engine/nodes/LayerNode.h"

namespace eg {

// A layer filled with one colour (the node's colour and opacity), window-sized by default;
// used for shades behind dialogs.
class SolidLayer : public LayerNode {
public:
    SolidLayer() = default;
    explicit SolidLayer(Color4B color) : initial_(color) {}

    bool init() override;

    BlendFunc blend() const { return blend_; }
    void setBlend(BlendFunc blend) { blend_ = blend; }

private:
    Color4B initial_{0, 0, 0, 0};
    BlendFunc blend_ = BlendFunc::alphaBlend();
};

}  // namespace eg
