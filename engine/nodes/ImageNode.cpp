/*
 * Fits a node to a texture or part of one: texture changes end in `setTextureRect`, so the content
 * size follows the rectangle. A file that fails to load leaves an existing node as it was.
 */
#include "engine/nodes/ImageNode.h"

#include "engine/resources/Texture.h"
#include "engine/resources/Textures.h"

namespace eg {

ImageNode::ImageNode() {
    setAnchor({0.5f, 0.5f});
}

ImageNode* ImageNode::fromFile(const std::string& path) {
    Texture* texture = Textures::instance().add(path);
    if (!texture) {
        return nullptr;
    }
    ImageNode* sprite = create<ImageNode>();
    sprite->setTexture(texture);
    return sprite;
}

// A 64 by 32 texture sets a content size of 64 by 32.
void ImageNode::setTexture(Texture* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect{{0.0f, 0.0f}, texture->size()} : Rect{});
}

bool ImageNode::setTextureFile(const std::string& path) {
    Texture* texture = Textures::instance().add(path);
    if (!texture) {
        return false;
    }
    setTexture(texture);
    return true;
}

void ImageNode::setTextureRect(Rect rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

}  // namespace eg
