/*
 * Cuts a texture rectangle into up to nine source and target pairs that fill the content size.
 * Setting a texture resets the rectangle and content size; patches() then splits each axis
 * separately and combines the two splits into a grid. Nothing is cached, so changes to size,
 * rectangle or insets show in the next patches() call.
 */
#include "engine/nodes/SliceImage.h"

#include "engine/resources/Textures.h"

namespace eg {

namespace {

// Splits one axis into low cap, stretched middle and high cap, in source and target units.
struct Axis {
    float source[4];
    float target[4];
};

// Source cuts keep the full caps even when the target caps shrink, so small sizes squeeze corners
// instead of cropping them. With total 90, caps of 30 and size 40, shrink is 2/3: targets are 0,
// 20, 20, 40, sources stay 0, 30, 60, 90, and the middle vanishes.
Axis splitAxis(float total, float capLow, float capHigh, float size) {
    float low = capLow;
    float high = capHigh;
    if (low + high > size && low + high > 0.0f) {
        const float shrink = size / (low + high);
        low *= shrink;
        high *= shrink;
    }
    return {{0.0f, capLow, total - capHigh, total}, {0.0f, low, size - high, size}};
}

}  // namespace

SliceImage::SliceImage() {
    setAnchor({0.5f, 0.5f});
}

void SliceImage::setTexture(Texture* texture) {
    texture_ = texture;
    // A null texture leaves an empty rectangle and zero content size, so patches() returns
    // nothing.
    rect_ = texture ? Rect{{0.0f, 0.0f}, texture->size()} : Rect{};
    setContentSize(rect_.size);
}

bool SliceImage::setTextureFile(const std::string& path) {
    Texture* texture = Textures::instance().add(path);
    // On failure the previous texture and sizes stay in place.
    if (!texture) {
        return false;
    }
    setTexture(texture);
    return true;
}

Rect SliceImage::effectiveInsets() const {
    // Both sides must be positive; insets with just one positive side also fall back to thirds.
    if (insets_.size.width > 0.0f && insets_.size.height > 0.0f) {
        return insets_;
    }
    const float w = rect_.size.width / 3.0f;
    const float h = rect_.size.height / 3.0f;
    return {w, h, w, h};
}

std::vector<SliceImage::Patch> SliceImage::patches() const {
    std::vector<Patch> out;
    const Size size = contentSize();
    if (size.width <= 0.0f || size.height <= 0.0f || rect_.size.width <= 0.0f ||
        rect_.size.height <= 0.0f) {
        return out;
    }
    const Rect insets = effectiveInsets();
    const Axis x =
        splitAxis(rect_.size.width, insets.minX(), rect_.size.width - insets.maxX(), size.width);
    // Insets are measured top-down like the image; node space runs bottom-up.
    const Axis y =
        splitAxis(rect_.size.height, rect_.size.height - insets.maxY(), insets.minY(), size.height);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float targetW = x.target[column + 1] - x.target[column];
            const float targetH = y.target[row + 1] - y.target[row];
            const float sourceW = x.source[column + 1] - x.source[column];
            const float sourceH = y.source[row + 1] - y.source[row];
            // Drops strips without area, such as the middle when the caps fill the whole size.
            if (targetW <= 0.0f || targetH <= 0.0f || sourceW <= 0.0f || sourceH <= 0.0f) {
                continue;
            }
            // Texture rows run top-down, node space bottom-up: the bottom patch row is the
            // texture's last rows.
            const float sourceTop = rect_.size.height - y.source[row + 1];
            // Source positions are offset by the rectangle's origin within the texture; targets
            // start at the node's own zero.
            out.push_back(
                {{rect_.origin.x + x.source[column], rect_.origin.y + sourceTop, sourceW, sourceH},
                 {x.target[column], y.target[row], targetW, targetH}});
        }
    }
    return out;
}

}  // namespace eg
