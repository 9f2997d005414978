#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "tests/support/VirtualDisplay.h"

// What the frame-time measures share: percentiles of their samples and a real OpenGL window
// on the private X server.
namespace benchsupport {

// The sample at `fraction` (0.5 the median) of the sorted samples.
inline double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// Opens a `width` × `height` window with an OpenGL 3.3 context on the private X server; false,
// with the benchmark skipped and the reason given, when there is none.
inline bool openGlWindow(benchmark::State& state, eg::GlWindow& window, eg::GlBackend& backend,
                         int width, int height) {
    auto& display = wordloom::testing::VirtualDisplay::shared();
    if (!display.running()) {
        state.SkipWithError(display.error().c_str());
        return false;
    }
    eg::GlWindow::Config config;
    config.width = width;
    config.height = height;
    if (!window.open(config) || !backend.init()) {
        state.SkipWithError("no OpenGL 3.3 context");
        return false;
    }
    return true;
}

}  // namespace benchsupport
