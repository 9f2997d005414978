// One headless frame of the engine: 2,000 nodes in a scene, 200 of them running actions, a few
// per-frame updates and timers, as a busy screen has them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Chain.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OvershootOut.h"
#include "engine/actions/TurnBy.h"
#include "engine/app/Stage.h"
#include "engine/core/Object.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SceneNode.h"

namespace {

// Its update is a single addition, so what it adds to a frame is nearly all the cost of calling
// it.
class Ticker : public eg::Node {
public:
    void update(float dt) override { elapsed += dt; }
    float elapsed = 0.0f;
};

void BM_EngineFrameTick(benchmark::State& state) {
    constexpr int kLayers = 20;
    constexpr int kNodesPerLayer = 99;  // plus the layers: 2,000 nodes under the scene
    constexpr int kActions = 200;
    constexpr float kFrame = 1.0f / 30.0f;
    // Long enough never to finish during the run, so 200 actions stay live.
    constexpr float kForever = 1.0e7f;

    eg::Stage& stage = eg::Stage::instance();
    stage.reset();
    stage.setFrameSize({1080, 1920});
    stage.setDesignSize(540, 960, eg::Stage::Fit::ShowAll);
    auto* scene = eg::create<eg::SceneNode>();
    stage.run(scene);

    // Each layer goes in before its children, so layer l is at index l * 100 and its child n at l
    // * 100 + n + 1. The index sums below depend on this order.
    std::vector<eg::Node*> nodes;
    for (int l = 0; l < kLayers; ++l) {
        auto* layer = eg::create<eg::Node>();
        scene->addChild(layer, l);
        nodes.push_back(layer);
        for (int n = 0; n < kNodesPerLayer; ++n) {
            auto* node = l < 5 && n < 2 ? eg::create<Ticker>() : eg::create<eg::Node>();
            node->setPosition(static_cast<float>(n * 5), static_cast<float>(l * 40));
            layer->addChild(node, n % 7);
            nodes.push_back(node);
        }
    }
    for (int i = 0; i < kActions; ++i) {
        // Indexes run 1, 11, 21 and so on to 1991: ten children of each layer, never a layer
        // itself.
        eg::Node* node = nodes[static_cast<std::size_t>(i * 10 + 1)];
        if (i % 2 == 0) {
            node->run(eg::create<eg::TurnBy>(kForever, 360.0f));
        } else {
            // The move lasts kForever, so the chain stays in its first step and the one-second
            // turn is not reached.
            node->run(eg::create<eg::Chain>(std::vector<eg::TimedAction*>{
                eg::create<eg::OvershootOut>(eg::create<eg::MoveTo>(kForever, eg::Vec2{300, 300})),
                eg::create<eg::TurnBy>(1.0f, 10.0f)}));
        }
    }
    int fired = 0;
    for (int i = 0; i < 10; ++i) {
        // Of indexes 1, 101 and so on to 901, only the first five hold a Ticker; the cast gives
        // null for the rest.
        if (auto* ticker = dynamic_cast<Ticker*>(nodes[static_cast<std::size_t>(i * 100 + 1)])) {
            ticker->onEachFrame(i % 3);
        }
        // At 1/30 s a frame, a timer comes due about every 15 frames. The callback holds fired by
        // reference, so it must not run after this function returns.
        nodes[static_cast<std::size_t>(i * 50 + 3)]->every(0.5f, "pulse", [&](float) { ++fired; });
    }
    // One frame ahead of the loop keeps first-frame work out of the timing.
    stage.tick(kFrame);

    for (auto _ : state) {
        stage.tick(kFrame);
    }
    benchmark::DoNotOptimize(fired);
    state.counters["actions"] = static_cast<double>(stage.actions().total());
    stage.reset();
}

BENCHMARK(BM_EngineFrameTick)->Unit(benchmark::kMicrosecond);

}  // namespace
