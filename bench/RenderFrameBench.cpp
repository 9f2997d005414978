// Frame time (logic and rendering) of a busy screen in a real OpenGL context: 300 sprites
// turning, 4 labels (one counting every frame), a 200-particle emitter and a 40-vertex strip
// that follows a swipe, at 540 × 960 on Mesa's software rasteriser in a private X server. The
// median and 99th percentile frame times are reported as counters (milliseconds). A frame
// counts from the start of its tick until the rasteriser has finished it; handing the picture
// to the display afterwards is the window system's cost, not the game's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/app/Stage.h"
#include "engine/core/Object.h"
#include "engine/effects/CustomDrawNode.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/SceneNode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Textures.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The step is fixed, so the motion of frame n is the same in every run however long the frames
// really take.
constexpr float kFrame = 1.0f / 30.0f;

// Turns every sprite a little each frame: the logic half of the frame.
class Spinner : public eg::Node {
public:
    // At the bench's step of 1/30 s this is 3 degrees a frame, a full turn in 120 frames. Every
    // rotation is set anew each time, so no sprite's transform can be reused from the frame
    // before.
    void update(float dt) override {
        for (eg::Node* sprite : sprites) {
            sprite->setRotation(sprite->rotation() + 90.0f * dt);
        }
    }
    // Plain pointers that keep nothing alive. buildScene adds each sprite both here and as a child
    // of this node; a sprite taken off the node must leave this list too.
    std::vector<eg::Node*> sprites;
};

// A 40-vertex strip along a wave that moves each frame, like a link line under a finger.
class Swipe : public eg::CustomDrawNode {
public:
    void update(float dt) override { phase_ += dt; }
    // Rebuilds all the vertices on every draw, so the strip's data is new in each frame. Points
    // are in the node's own space and nodeToWorld places them.
    void draw(eg::RenderContext& context, const eg::Affine& nodeToWorld) override {
        eg::Vertex strip[40];
        for (int i = 0; i < 40; ++i) {
            // Integer division gives two vertices the same x: pairs 0 to 19 stand at x = 0, 10,
            // ... 190.
            const float x = 10.0f * static_cast<float>(i / 2);
            // The odd vertex of a pair lies 12 units above the even one, so the band keeps its
            // height all along the wave.
            const float y = 30.0f * std::sin(phase_ + x / 40.0f) + (i % 2 == 0 ? 0.0f : 12.0f);
            // Position, colour, opacity, then texture coordinates. The last pair has i / 2 = 19,
            // so u runs from exactly 0 to 1 over the strip; v is 1 on the lower edge and 0 on the
            // upper. A change of the 40 must also change the 19.
            strip[i] = {x,
                        y,
                        255,
                        255,
                        255,
                        230,
                        static_cast<float>(i / 2) / 19.0f,
                        i % 2 == 0 ? 1.0f : 0.0f};
        }
        context.drawTriangleStrip(texture(), blend(), nodeToWorld, strip, 40);
    }

private:
    // Seconds since the start, used as radians: one wave period takes about 6.3 s, or 188 frames.
    float phase_ = 0.0f;
};

// Writes a filled circle of one colour as a PNG and returns its full path. The directory must
// exist already.
std::string writeImage(const std::string& dir, const std::string& name, int size, std::uint8_t r,
                       std::uint8_t g, std::uint8_t b) {
    eg::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            const float dx = x - size / 2.0f, dy = y - size / 2.0f;
            p[0] = r;
            p[1] = g;
            p[2] = b;
            // For size 48 the limit is 24 * 24 = 576: pixel (1, 24) gives 529 and is opaque, pixel
            // (0, 24) gives 576 and is clear.
            p[3] = dx * dx + dy * dy < size * size / 4.0f ? 255 : 0;  // a round letter tile
        }
    }
    const std::string path = dir + "/" + name;
    image.writePng(path);
    return path;
}

// Needs the text measurer installed and the directory made. The scene comes back not yet running,
// and counter points to a label the scene holds, so it is of use only while that scene lives.
eg::SceneNode* buildScene(const std::string& dir, eg::TextNode*& counter) {
    auto* scene = eg::create<eg::SceneNode>();
    auto* background = eg::create<eg::SolidLayer>();
    background->setColor({30, 50, 80});
    background->setOpacity(255);
    // The second argument orders the drawing: background at -10, sprites at the default, labels at
    // 5, particles at 10, the strip at 20.
    scene->addChild(background, -10);

    const std::string tiles[] = {writeImage(dir, "a.png", 48, 240, 200, 60),
                                 writeImage(dir, "b.png", 48, 90, 200, 240),
                                 writeImage(dir, "c.png", 48, 240, 90, 120)};
    auto* spinner = eg::create<Spinner>();
    scene->addChild(spinner);
    for (int i = 0; i < 300; ++i) {
        // Neighbours in the child list never share an image, so consecutive sprites change
        // texture.
        eg::ImageNode* sprite = eg::ImageNode::fromFile(tiles[i % 3]);
        // A grid of 20 columns and 15 rows, from (20, 120) to (514, 820). The columns are 26 apart
        // and the tiles 48 wide, so they overlap and pixels are painted more than once.
        sprite->setPosition(20.0f + static_cast<float>(i % 20) * 26.0f,
                            120.0f + static_cast<float>(i / 20) * 50.0f);
        // Runs from 160 to 255 and starts again at i = 96, so the cast never overflows and nearly
        // all sprites need real blending.
        sprite->setOpacity(static_cast<std::uint8_t>(160 + i % 96));
        spinner->addChild(sprite);
        spinner->sprites.push_back(sprite);
    }
    spinner->onEachFrame();

    const char* texts[] = {"Level 12", "Coins 1250", "Extra words\nfound: 3", "0"};
    for (int i = 0; i < 4; ++i) {
        auto* label = eg::create<eg::TextNode>();
        label->setFontSize(i == 2 ? 24.0f : 36.0f);
        label->setText(texts[i]);
        label->setPosition(120.0f + 100.0f * static_cast<float>(i % 2), 60.0f + 800.0f * (i / 2));
        scene->addChild(label, 5);
        // Overwritten on each pass, so the last label, "0", is the one the caller gets.
        counter = label;
    }

    eg::EmitterConfig config;
    // 100 particles a second living 2 s each make 200 at once, just the capacity. The warm-up of
    // 60 ticks at 1/30 s covers those 2 s; change these numbers together.
    config.totalParticles = 200;
    config.life = 2.0f;
    config.emissionRate = 100.0f;
    config.startSize = 24.0f;
    config.startSizeVariance = 8.0f;
    config.endSize = 4.0f;
    config.angle = 90.0f;
    config.angleVariance = 40.0f;
    config.gravity.speed = 150.0f;
    config.gravity.gravity = {0.0f, -100.0f};
    config.startSpinVariance = 180.0f;
    config.startColor = {1.0f, 0.8f, 0.3f, 1.0f};
    config.endColor = {1.0f, 0.2f, 0.1f, 0.0f};
    config.blend = eg::BlendFunc::additive();
    auto* emitter = eg::create<eg::Emitter>(200);
    emitter->setConfig(config);
    emitter->setTexture(eg::Textures::instance().add(dir + "/a.png"));
    emitter->setPosition(270.0f, 400.0f);
    // A fixed seed gives the same particles in every run, so results can be compared.
    emitter->seed(11);
    scene->addChild(emitter, 10);

    auto* swipe = eg::create<Swipe>();
    swipe->setTexture(eg::Textures::instance().add(dir + "/b.png"));
    swipe->setPosition(70.0f, 700.0f);
    swipe->onEachFrame();
    scene->addChild(swipe, 20);
    return scene;
}

void BM_RenderFrame540x960(benchmark::State& state) {
    eg::GlWindow window;
    eg::GlBackend backend;
    if (!benchsupport::openGlWindow(state, window, backend, kWidth, kHeight)) {
        return;
    }
    const std::string dir =
        (std::filesystem::temp_directory_path() / "wordloom-render-bench").string();
    std::filesystem::create_directories(dir);

    eg::Stage& stage = eg::Stage::instance();
    stage.reset();
    stage.setFrameSize({kWidth, kHeight});
    stage.setDesignSize(kWidth, kHeight, eg::Stage::Fit::ShowAll);
    eg::SceneRenderer::installTextMeasurer();
    {
        eg::SceneRenderer renderer(backend);
        // The tick itself calls this hook, which is why the timed loop has no render call of its
        // own. The hook holds the renderer by reference, so the stage must not tick after this
        // block ends.
        stage.setRenderHook([&](eg::SceneNode& scene) {
            renderer.render(scene, eg::Viewport(kWidth, kHeight, kWidth, kHeight));
        });
        eg::TextNode* counter = nullptr;
        stage.run(buildScene(dir, counter));
        // Two seconds of game first, so the emitter is full and every glyph is in the atlas.
        for (int i = 0; i < 60; ++i) {
            stage.tick(kFrame);
            window.present();
        }
        std::vector<double> frameMs;
        int frame = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            counter->setText(std::to_string(frame++ % 1000));
            stage.tick(kFrame);
            // OpenGL may queue work and return early; waiting here brings the drawing into the
            // sample.
            backend.finish();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            // Outside the sample but inside the benchmark's loop, so the library's own time per
            // iteration includes it and the counters do not.
            window.present();
        }
        state.counters["median_ms"] = benchsupport::percentile(frameMs, 0.5);
        state.counters["p99_ms"] = benchsupport::percentile(frameMs, 0.99);
        state.counters["draw_calls"] = backend.stats().drawCalls;
        state.counters["vertices"] = backend.stats().vertices;
        // Comes before the block closes, while the renderer and the context still exist.
        stage.reset();
    }
    eg::TextNode::setMeasurer(nullptr);
    eg::Textures::instance().clear();
    std::filesystem::remove_all(dir);
}
// A fixed count gives the percentiles 600 samples each time, with about six above the 99th.
BENCHMARK(BM_RenderFrame540x960)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
