// The game logic of one frame of a swipe: a finger move over a seven-letter tray with a chain
// of four letters, the tray's hit tests and the link line rebuilt through the chain.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/app/Stage.h"
#include "engine/nodes/SceneNode.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/services/Files.h"
#include "view/ccb_items/CharNode.h"
#include "view/common/CCBRegister.h"
#include "view/common/QXCCBCache.h"
#include "view/game/Tray.h"

namespace {

void BM_TraySwipeMove(benchmark::State& state) {
    eg::Stage& stage = eg::Stage::instance();
    stage.reset();
    stage.setFrameSize({540, 960});
    stage.setDesignSize(540, 960, eg::Stage::Fit::ShowAll);
    auto* scene = eg::create<eg::SceneNode>();
    stage.run(scene);
    eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
    eg::Files::instance().setSearchPaths({"respub", "common_respub"});
    eg::SceneClassRegistry::destroyShared();
    CCBRegister::registe();

    auto* trayNode = eg::create<eg::Node>();
    trayNode->setContentSize({300, 300});
    trayNode->setPosition(120, 100);
    scene->addChild(trayNode);
    auto tray = Tray::create(trayNode);
    tray->setEffectPlayer([](const char*) {});
    srand48(1);
    tray->start({'a', 'e', 'g', 'l', 'n', 's', 't'});
    stage.tick(1.0f / 30);
    for (int i = 0; i < 4; ++i) {
        tray->checkTouch(tray->getLetters()[static_cast<std::size_t>(i)]->worldPosition());
    }
    // The finger wanders between the last chain letter and the tray's centre.
    const eg::Vec2 from = tray->getLetters()[3]->worldPosition();
    const eg::Vec2 to = trayNode->toWorld({150, 150});
    float t = 0;
    for (auto _ : state) {
        t = t >= 1 ? 0 : t + 0.05f;
        benchmark::DoNotOptimize(tray->checkTouch(from + (to - from) * t));
    }
    tray.reset();
    QXCCBCache::Finalize();
    stage.reset();
    eg::SceneClassRegistry::destroyShared();
}
BENCHMARK(BM_TraySwipeMove)->Unit(benchmark::kMicrosecond);

}  // namespace
