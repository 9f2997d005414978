#pragma once

#include <cstdint>

namespace eg {

// One vertex of everything the renderer draws: position in design points, a colour that
// multiplies the texture (tint and opacity), and texture coordinates. 20 bytes, the layout
// of the position-texture-colour program.
struct Vertex {
    float x = 0;
    float y = 0;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    float u = 0;
    float v = 0;
};
static_assert(sizeof(Vertex) == 20, "vertex layout must stay 20 bytes");

}  // namespace eg
