#pragma once

#include "engine/core/Vec2.h"

namespace eg {

// A 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Nodes compose these from
// position, rotation, scale and anchor; the renderer turns them into model-view matrices.
struct Affine {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static constexpr Affine identity() { return {}; }
    static Affine translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Only the linear part: for directions and displacements.
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // Composition: the transform that applies `inner` first and then this one.
    Affine operator*(const Affine& inner) const;
    // The inverse; a singular transform (a zero scale) yields the identity.
    Affine inverse() const;
    bool operator==(const Affine&) const = default;
};

}  // namespace eg
