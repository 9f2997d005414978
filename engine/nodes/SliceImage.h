#pragma once

#include <string>
#include <vector>

#include "engine/core/BlendFunc.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/nodes/Node.h"
#include "engine/resources/Texture.h"

namespace eg {

// A nine-slice sprite: the texture rectangle is cut by cap insets into corners that keep their
// size, edges that stretch one way and a centre that stretches both, filling the preferred
// size (the content size). A preferred size of zero draws nothing.
class SliceImage : public Node {
public:
    // One of up to nine patches: where it comes from in the texture (pixels) and where it goes
    // in node space.
    struct Patch {
        Rect source;
        Rect target;
    };

    SliceImage();

    Texture* texture() const { return texture_.get(); }
    // Shows the whole texture; the preferred size starts at the texture size.
    void setTexture(Texture* texture);
    bool setTextureFile(const std::string& path);
    Rect textureRect() const { return rect_; }
    void setTextureRect(Rect rect) { rect_ = rect; }

    // The centre rectangle inside the texture rectangle, in texture pixels from its top-left
    // corner. Empty insets mean equal thirds.
    Rect capInsets() const { return insets_; }
    void setCapInsets(Rect insets) { insets_ = insets; }
    Size preferredSize() const { return contentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }

    BlendFunc blend() const { return blend_; }
    void setBlend(BlendFunc blend) { blend_ = blend; }

    // The patches to draw now. Caps shrink proportionally when the preferred size is smaller
    // than the two caps together.
    std::vector<Patch> patches() const;

private:
    Rect effectiveInsets() const;

    Retained<Texture> texture_;
    Rect rect_;
    Rect insets_;
    BlendFunc blend_ = BlendFunc::alphaBlend();
};

}  // namespace eg
