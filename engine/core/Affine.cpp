/*
 * Composes and inverts 2-D affine transforms field by field, without a full matrix.
 */
#include "engine/core/Affine.h"

#include <cmath>

namespace eg {

Affine Affine::operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) {
        return identity();
    }
    const float inv = 1.0f / det;
    // The translation is the inverted linear part applied to (-tx, -ty): a = d = 2 with tx = 6
    // gives -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace eg
