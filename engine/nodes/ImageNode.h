#pragma once

#include <string>

#include "engine/core/BlendFunc.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/nodes/Node.h"
#include "engine/resources/Texture.h"

namespace eg {

// A sprite: a rectangle of a texture (in texture pixels) drawn over the content size, tinted
// by the node's colour and opacity, with its own blend function. Setting a texture shows all
// of it.
class ImageNode : public Node {
public:
    ImageNode();

    // An autoreleased sprite of the whole image; null (logged) when the image cannot be read.
    static ImageNode* fromFile(const std::string& path);

    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* texture);
    // Loads through the texture cache; false when the image cannot be read.
    bool setTextureFile(const std::string& path);
    Rect textureRect() const { return rect_; }
    // Also sets the content size to the rectangle's size.
    void setTextureRect(Rect rect);

    BlendFunc blend() const { return blend_; }
    void setBlend(BlendFunc blend) { blend_ = blend; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }

private:
    Retained<Texture> texture_;
    Rect rect_;
    BlendFunc blend_ = BlendFunc::alphaBlend();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eg
