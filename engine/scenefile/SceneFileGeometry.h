#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eg {

// Lengths, points and sizes of scene files, kept relative to the parent until a tree is built.
// One file then fits every design width: a button pinned to the top-right corner, or a panel
// half the screen wide, lands where it should at 540 and at 720 points alike. These three small
// value types only make sense together, so they share one header.

// A length of `percent` percent of the parent's extent plus `points`.
struct LayoutLength {
    float percent = 0.0f;
    float points = 0.0f;

    float resolve(float parentExtent) const { return parentExtent * percent / 100.0f + points; }
    static LayoutLength absolute(float value) { return {0.0f, value}; }
};

// Where a position is measured from inside the parent.
enum class LayoutCorner { BOTTOM_LEFT, BOTTOM_RIGHT, TOP_LEFT, TOP_RIGHT, CENTER };

// A position: x grows away from the corner's vertical edge, y away from its horizontal edge
// (towards the inside of the parent); from the centre both grow right and up.
struct LayoutPoint {
    LayoutLength x;
    LayoutLength y;
    LayoutCorner from = LayoutCorner::BOTTOM_LEFT;

    Vec2 resolve(Size parent) const;
    static LayoutPoint absolute(Vec2 p) {
        return {LayoutLength::absolute(p.x), LayoutLength::absolute(p.y)};
    }
};

struct LayoutSize {
    LayoutLength width;
    LayoutLength height;

    Size resolve(Size parent) const {
        return {width.resolve(parent.width), height.resolve(parent.height)};
    }
};

}  // namespace eg
