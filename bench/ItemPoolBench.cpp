// What pooling saves: handing out a pooled scene-file item (and taking it back) against
// reading the same file afresh, and spawning a particle effect from its template against
// reading its description file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Stage.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/SceneNode.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/services/Files.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/CCBRegister.h"
#include "view/common/QXCCBCache.h"
#include "view/common/QXParticleMan.h"

namespace {

// Relative path, used both to write the file under the temporary directory and to look it up
// through the search paths.
constexpr const char* kItem = "ccbs/items/bench_cell.ccbi";
constexpr const char* kEffect = "particles/word_sparkle.plist";

// A list cell as the level list has them: a few groups, labels and an endless glow, with two
// timelines.
std::string cellFile() {
    // Each group ends in a comma, which stays valid JSON because the Particles entry follows the
    // last one. For i = 2 the group sits at [20, 10] and holds m_pLabel2, "Level 2" and bg2. The
    // "show" timeline names bg0, so at least one group must be built.
    std::string children;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        children += R"({ "class": "Node", "position": [)" + std::to_string(10 * i) +
                    R"(, 10], "size": [40, 40], "children": [
            { "class": "Label", "member": "m_pLabel)" +
                    n + R"(", "text": "Level )" + n +
                    R"(", "fontSize": 24 },
            { "class": "ColorLayer", "id": "bg)" +
                    n + R"(", "size": ["100%", "100%"] } ] },)";
    }
    return R"({ "scene": 1, "root": { "class": "CCBAnimNode", "size": [480, 96], "children": [)" +
           children + R"(
        { "class": "Particles", "member": "m_pGlow", "file": ")" +
           std::string(kEffect) +
           R"(" } ] },
      "autoPlay": "show",
      "timelines": [
        { "name": "show", "length": 0.3, "tracks": [ { "node": "bg0", "property": "opacity",
          "keys": [ { "time": 0, "value": 0 }, { "time": 0.3, "value": 255 } ] } ] },
        { "name": "lock", "length": 0.2, "callbacks": [ { "time": 0.2, "name": "p:m_pGlow" } ] } ] })";
}

// The stage, scene and files that the four benchmarks share. It is built once, by whichever
// benchmark runs first, so a filtered run works too, and the scene stays the running one from then
// on.
class PoolWorld {
public:
    static PoolWorld& shared() {
        static PoolWorld world;
        return world;
    }
    eg::SceneNode* scene() const { return scene_; }

private:
    PoolWorld() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("wordloom-bench-pool-" + std::to_string(::getpid()));
        // The folders must exist first, since ofstream does not create them.
        std::filesystem::create_directories(dir / "ccbs/items");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(dir / kItem) << cellFile();
        eg::Files::instance().setResourceRoot(dir.string());
        // Two roots are needed: the cell is written to the temporary directory, while the effect's
        // description is not and has to come from the packaged resources.
        eg::Files::instance().setSearchPaths({dir.string(), WORDLOOM_RESOURCE_DIR "/respub"});
        eg::Stage::instance().setDesignSize(540, 960, eg::Stage::Fit::ShowAll);
        scene_ = eg::create<eg::SceneNode>();
        eg::Stage::instance().run(scene_);
        CCBRegister::registe();
    }
    eg::SceneNode* scene_;
};

void BM_ItemFromPool(benchmark::State& state) {
    PoolWorld& world = PoolWorld::shared();
    for (auto _ : state) {
        CCBAnimNode* item = CCBAnimNode::CreateWithCache(kItem, false);
        world.scene()->addChild(item);
        item->removeFromParent(false);
        // Each of the four benchmarks ticks one frame per iteration, so this cost is in all their
        // figures; compare the differences between them rather than the bare times.
        eg::Stage::instance().tick(1.0f / 30.0f);
        QXCCBCache::Update();
    }
    // Runs after the loop, so emptying the pool is not timed.
    QXCCBCache::Finalize();
}
BENCHMARK(BM_ItemFromPool);

void BM_ItemReadAfresh(benchmark::State& state) {
    PoolWorld& world = PoolWorld::shared();
    std::string bytes;
    // The cell's bytes are fetched once, before timing, so the loop measures parsing and building
    // the tree rather than fetching the cell file.
    QXCCBCache::ReadPackagedFile(kItem, bytes);
    for (auto _ : state) {
        eg::SceneFileReader reader;
        // The size matches the design size set in PoolWorld.
        eg::Node* item = reader.readBytes(bytes, kItem, {540, 960});
        world.scene()->addChild(item);
        item->removeFromParent();
        eg::Stage::instance().tick(1.0f / 30.0f);
    }
}
BENCHMARK(BM_ItemReadAfresh);

void BM_ParticleFromTemplate(benchmark::State& state) {
    PoolWorld& world = PoolWorld::shared();
    for (auto _ : state) {
        // The parent and position are passed in, so there is no addChild here; {270, 480} is the
        // middle of the 540 × 960 design area.
        eg::Emitter* effect = QXParticleMan::LoadParticle(kEffect, world.scene(), {270, 480}, true);
        effect->removeFromParent();
        eg::Stage::instance().tick(1.0f / 30.0f);
    }
    QXParticleMan::Clear();
}
BENCHMARK(BM_ParticleFromTemplate);

void BM_ParticleFromFile(benchmark::State& state) {
    PoolWorld& world = PoolWorld::shared();
    for (auto _ : state) {
        // Goes back to the description file by name in every iteration, the cost that the template
        // version is compared with.
        eg::Emitter* effect = eg::Emitter::fromFile(kEffect);
        world.scene()->addChild(effect);
        effect->removeFromParent();
        eg::Stage::instance().tick(1.0f / 30.0f);
    }
}
BENCHMARK(BM_ParticleFromFile);

}  // namespace
