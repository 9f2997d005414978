#pragma once

#include <cstdint>

namespace eg {

// How a drawn colour combines with what is already in the frame. Factors carry the OpenGL
// enumeration values, so scene and particle files (which store them as numbers) can be copied
// in as they are and the renderer can pass them straight on, without any graphics header.
struct BlendFunc {
    static constexpr std::uint32_t ZERO = 0;
    static constexpr std::uint32_t ONE = 1;
    static constexpr std::uint32_t SRC_COLOR = 0x0300;
    static constexpr std::uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
    static constexpr std::uint32_t SRC_ALPHA = 0x0302;
    static constexpr std::uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr std::uint32_t DST_ALPHA = 0x0304;
    static constexpr std::uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
    static constexpr std::uint32_t DST_COLOR = 0x0306;
    static constexpr std::uint32_t ONE_MINUS_DST_COLOR = 0x0307;

    std::uint32_t src = SRC_ALPHA;
    std::uint32_t dst = ONE_MINUS_SRC_ALPHA;

    // The default for images with straight (not premultiplied) alpha, and for colour fills.
    static constexpr BlendFunc alphaBlend() { return {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {SRC_ALPHA, ONE}; }
    static constexpr BlendFunc premultiplied() { return {ONE, ONE_MINUS_SRC_ALPHA}; }

    // True when both factors are ones OpenGL accepts.
    constexpr bool valid() const { return validFactor(src) && validFactor(dst); }
    static constexpr bool validFactor(std::uint32_t f) {
        return f == ZERO || f == ONE || (f >= SRC_COLOR && f <= ONE_MINUS_DST_COLOR);
    }

    friend constexpr bool operator==(const BlendFunc&, const BlendFunc&) = default;
};

}  // namespace eg
