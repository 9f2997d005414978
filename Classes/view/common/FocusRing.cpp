/*
 * Draws a hollow frame out of twelve thin rectangles and keeps it around whatever node the target
 * callback returns. init() creates the strips once; each frame update() asks for the target and
 * either hides the frame or has surround() lay out its three bands through placeBand().
 */
#include "view/common/FocusRing.h"

#include "engine/core/Object.h"
#include "engine/nodes/SolidLayer.h"
#include "view/common/FocusOrder.h"

namespace {

constexpr int kBands = 3;
constexpr int kSides = 4;

}  // namespace

bool FocusRing::init() {
    if (!eg::Node::init()) {
        return false;
    }
    // The order matters: placeBand() finds its strips by child index, four per band, so band 1
    // owns children 4 to 7. Adding other children before them would break that.
    const eg::Color3B colors[kBands] = {DARK, BRIGHT, DARK};
    for (const eg::Color3B color : colors) {
        for (int side = 0; side < kSides; ++side) {
            auto* strip = eg::create<eg::SolidLayer>(eg::Color4B{color.r, color.g, color.b, 255});
            addChild(strip);
        }
    }
    setVisible(false);
    // Updates go on while the ring is hidden; that is how it notices a new target and shows itself
    // again.
    onEachFrame();
    return true;
}

void FocusRing::update(float) {
    const eg::Node* target = m_target ? m_target() : nullptr;
    if (target == nullptr) {
        setVisible(false);
        return;
    }
    surround(FocusOrder::worldBox(target));
}

void FocusRing::surround(const eg::Rect& worldBox) {
    // Only the corner is converted to the parent's space; the size is taken over unscaled.
    const eg::Vec2 low = parent() != nullptr ? parent()->toLocal(worldBox.origin) : worldBox.origin;
    const eg::Rect box{low, worldBox.size};
    // The outsets are 12, 10 and 6, so the bands cover 12 to 10, 10 to 6 and 6 to 4 points outside
    // the box, leaving the gap of 4 free.
    placeBand(0, box, GAP + DARK_WIDTH + BRIGHT_WIDTH + DARK_WIDTH, DARK_WIDTH);
    placeBand(1, box, GAP + DARK_WIDTH + BRIGHT_WIDTH, BRIGHT_WIDTH);
    placeBand(2, box, GAP + DARK_WIDTH, DARK_WIDTH);
    setVisible(true);
}

void FocusRing::placeBand(int index, const eg::Rect& box, float outset, float width) {
    const float left = box.minX() - outset;
    const float bottom = box.minY() - outset;
    const float wide = box.size.width + 2 * outset;
    const float high = box.size.height + 2 * outset;
    // Bottom, top, left, right. The strips overlap at the corners, which does not show because
    // they are opaque and of one colour.
    const eg::Rect sides[kSides] = {{left, bottom, wide, width},
                                    {left, bottom + high - width, wide, width},
                                    {left, bottom, width, high},
                                    {left + wide - width, bottom, width, high}};
    for (int side = 0; side < kSides; ++side) {
        eg::Node* strip = children()[static_cast<std::size_t>(index * kSides + side)];
        strip->setPosition(sides[side].origin.x, sides[side].origin.y);
        strip->setContentSize(sides[side].size);
    }
}
