// One frame of the real puzzle screen while the player swipes: the game launched as the
// desktop host launches it (all thirteen shipped tables, the player's first level on screen),
// a finger that has linked two tray letters and wanders between them, and the frame's tick
// (input, the tray's hit tests and link line, timers, every node's update) measured apart from
// its rendering in a real OpenGL context at 540 × 960 (Mesa's software rasteriser in a private
// X server). Median and 99th percentile times are reported as counters in milliseconds:
// logic_*, render_* and frame_* (the two together), and frame_cpu_* (the calling thread's CPU
// time for the whole frame: run with LP_NUM_THREADS=0 so that Mesa rasterises in that thread,
// which measures the frame's cost apart from other load on the machine). A frame's rendering
// counts until the rasteriser has finished it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "base/AppDelegate.h"
#include "base/GameRuntime.h"
#include "bench/BenchSupport.h"
#include "engine/app/Stage.h"
#include "engine/nodes/SceneNode.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/services/Files.h"
#include "engine/services/SilentSound.h"
#include "view/ccb_items/CharNode.h"
#include "view/ccb_layers/PuzzleLayer.h"
#include "view/common/ViewManager.h"
#include "view/game/Tray.h"
#include "view/scene/GameLayer.h"
#include "view/scene/GameScene.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 30.0f;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the calling thread, in milliseconds. With the rasteriser working in the calling
// thread (LP_NUM_THREADS=0) this is the frame's own cost, whatever else the machine runs.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_PuzzleSwipeFrame540x960(benchmark::State& state) {
    eg::GlWindow window;
    eg::GlBackend backend;
    if (!benchsupport::openGlWindow(state, window, backend, kWidth, kHeight)) {
        return;
    }
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / "wordloom-puzzle-bench";
    std::filesystem::remove_all(writable);
    std::filesystem::create_directories(writable);
    eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
    eg::Files::instance().setWritablePath(writable.string());
    if (!AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json")) {
        state.SkipWithError("no settings file");
        return;
    }
    eg::Sound::start(eg::Sound::Backend::Silent);
    eg::Stage& stage = eg::Stage::instance();
    stage.reset();
    stage.setFrameSize({kWidth, kHeight});
    eg::SceneRenderer::installTextMeasurer();
    eg::SceneRenderer renderer(backend);
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    // A second of game: loading, the game scene, the first level and the tray's entrance.
    for (int i = 0; i < 30; ++i) {
        delegate.mainLoop(kFrame);
    }
    GameScene* scene = ViewManager::GetInstance()->getGameScene();
    PuzzleLayer* puzzle = scene != nullptr ? scene->getGameLayer()->getPuzzleLayer() : nullptr;
    if (puzzle == nullptr || puzzle->getTray()->getLetters().size() < 2) {
        state.SkipWithError("the puzzle screen did not open");
        return;
    }
    const std::vector<CharNode*>& letters = puzzle->getTray()->getLetters();
    const eg::Vec2 first = letters[0]->worldPosition();
    const eg::Vec2 second = letters[1]->worldPosition();
    eg::InputRouter& input = stage.input();
    input.touchBegan(0, first);
    input.touchMoved(0, second);
    const eg::Vec2 centre = puzzle->getTray()->getTrayNode()->toWorld(
        {puzzle->getTray()->getTrayNode()->contentSize().width / 2,
         puzzle->getTray()->getTrayNode()->contentSize().height / 2});

    std::vector<double> logicMs;
    std::vector<double> renderMs;
    std::vector<double> frameCpuMs;
    float t = 0;
    for (auto _ : state) {
        // The finger wanders between the second letter and the tray's centre, never linking
        // or unlinking, so every frame redraws the same chain with a moving end.
        t = t >= 1 ? 0 : t + 0.05f;
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        input.touchMoved(0, second + (centre - second) * (0.3f * t));
        delegate.mainLoop(kFrame);
        logicMs.push_back(msSince(start));
        const auto drawn = Clock::now();
        renderer.render(*stage.runningScene(), eg::Viewport(kWidth, kHeight, kWidth, kHeight));
        backend.finish();
        renderMs.push_back(msSince(drawn));
        frameCpuMs.push_back(threadCpuMs() - cpuStart);
        window.present();
    }
    input.touchEnded(0, second);
    std::vector<double> frameMs(logicMs.size());
    for (std::size_t i = 0; i < logicMs.size(); ++i) {
        frameMs[i] = logicMs[i] + renderMs[i];
    }
    state.counters["logic_median_ms"] = benchsupport::percentile(logicMs, 0.5);
    state.counters["logic_p99_ms"] = benchsupport::percentile(logicMs, 0.99);
    state.counters["render_median_ms"] = benchsupport::percentile(renderMs, 0.5);
    state.counters["render_p99_ms"] = benchsupport::percentile(renderMs, 0.99);
    state.counters["frame_median_ms"] = benchsupport::percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = benchsupport::percentile(frameMs, 0.99);
    state.counters["frame_cpu_median_ms"] = benchsupport::percentile(frameCpuMs, 0.5);
    state.counters["frame_cpu_p99_ms"] = benchsupport::percentile(frameCpuMs, 0.99);
    state.counters["draw_calls"] = backend.stats().drawCalls;
}
BENCHMARK(BM_PuzzleSwipeFrame540x960)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
