// Reading scene files: parsing a screen-sized document, building a tree from a parsed one (what
// the item pool does for every new letter tile), and one frame of 30 running timelines.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Stage.h"
#include "engine/core/ReleasePool.h"
#include "engine/nodes/SceneNode.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/scenefile/TimelineSet.h"

namespace {

// A screen as content has them: 12 groups of a label, a button and three plain nodes, and four
// timelines with a dozen tracks each.
std::string screenDocument() {
    // Each raw string breaks off where a number goes in. The comma is put before every item but
    // the first, here and in the lists below, so none trails.
    std::string children;
    for (int group = 0; group < 12; ++group) {
        // Makes the ids g0 to g11, which the tracks below name as their nodes; both must be
        // changed together.
        const std::string n = std::to_string(group);
        children += std::string(group ? "," : "") + R"({"id": "g)" + n +
                    R"(", "position": {"x": "50%", "y": )" + std::to_string(80 * group) +
                    R"(, "from": "topLeft"}, "size": ["90%", 70], "children": [
            {"class": "Label", "member": "m_pLabel)" +
                    n +
                    R"(", "text": "Level 12", "fontSize": 28, "position": [10, "50%"]},
            {"class": "Button", "member": "m_pButton)" +
                    n +
                    R"(", "callback": "onPlay", "preferredSize": [120, 60],
             "states": {"normal": {"title": "Play"}}, "position": {"x": 70, "y": 35, "from": "bottomRight"}},
            {"scale": 0.5}, {"rotation": 10}, {"visible": false}]})";
    }
    std::string timelines;
    for (int t = 0; t < 4; ++t) {
        std::string tracks;
        for (int g = 0; g < 12; ++g) {
            // The last key's time equals the timeline's length of 0.3 s.
            tracks +=
                std::string(g ? "," : "") + R"({"node": "g)" + std::to_string(g) +
                R"(", "property": "scale", "keys": [{"time": 0, "value": 0.8, "ease": "backOut"},
                       {"time": 0.3, "value": 1}]})";
        }
        timelines += std::string(t ? "," : "") + R"({"name": "t)" + std::to_string(t) +
                     R"(", "length": 0.3, "tracks": [)" + tracks + "]}";
    }
    return R"({"scene": 1, "root": {"class": "Layer", "size": ["100%", "100%"], "children": [)" +
           children + R"(]}, "timelines": [)" + timelines + "]}";
}

void BM_LayoutParseScreen(benchmark::State& state) {
    const std::string text = screenDocument();
    eg::SceneClassRegistry registry;
    for (auto _ : state) {
        // A new reader each time, so no iteration works with a reader that has parsed before. The
        // text is made once, outside the timing.
        eg::SceneFileReader reader(registry);
        benchmark::DoNotOptimize(reader.loadBytes(text, "ccbs/bench.ccbi"));
    }
}
BENCHMARK(BM_LayoutParseScreen);

void BM_LayoutBuildScreen(benchmark::State& state) {
    eg::Stage::instance().reset();
    eg::SceneClassRegistry registry;
    eg::SceneFileReader reader(registry);
    // Parsed once before the loop, so that only building is timed.
    const auto document = reader.loadBytes(screenDocument(), "ccbs/bench.ccbi");
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.build(*document, {540, 960}));
        // The built tree is not kept, so draining the pool frees it here. The time thus covers
        // building and releasing a tree, and memory does not pile up over the iterations.
        eg::ReleasePool::instance().drain();
    }
    eg::Stage::instance().reset();
}
BENCHMARK(BM_LayoutBuildScreen);

void BM_LayoutTimelineFrame(benchmark::State& state) {
    eg::Stage& stage = eg::Stage::instance();
    stage.reset();
    stage.setDesignSize(540, 960, eg::Stage::Fit::ShowAll);
    auto* scene = eg::create<eg::SceneNode>();
    // The scene runs before the trees are added, so each one joins a live scene.
    stage.run(scene);
    eg::SceneClassRegistry registry;
    eg::SceneFileReader reader(registry);
    const auto document = reader.loadBytes(screenDocument(), "ccbs/bench.ccbi");
    std::vector<eg::TimelineSet*> sets;
    for (int i = 0; i < 30; ++i) {
        // All 30 trees come from one parsed document, which build only reads.
        eg::Node* root = reader.build(*document, {540, 960});
        scene->addChild(root);
        // A borrowed pointer, good while its root stays in the scene; the reset at the end comes
        // after the last use.
        sets.push_back(eg::TimelineSet::of(root));
    }
    int frame = 0;
    for (auto _ : state) {
        // Nine frames of 1/30 s are 0.3 s, the length of a timeline, so frames 0, 9, 18 and so on
        // restart the sets as they run out. With 12 tracks in each of 30 sets, 360 tracks are in
        // play. The restarts are part of the measured time.
        if (frame++ % 9 == 0) {
            for (eg::TimelineSet* set : sets) {
                set->play("t1");
            }
        }
        // This function sets no render hook: the tick is here for its logic.
        stage.tick(1.0f / 30.0f);
    }
    stage.reset();
}
BENCHMARK(BM_LayoutTimelineFrame);

}  // namespace
