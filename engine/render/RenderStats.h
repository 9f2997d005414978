#pragma once

#include <cstdint>

namespace eg {

// Counters of one rendered frame, shown by the statistics display and read by the game. A
// quad counts six vertices (two triangles); a stencil mask is drawn once to set it and once
// to clear it.
struct RenderStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t vertices = 0;
};

}  // namespace eg
