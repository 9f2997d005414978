// The game's effects drawn in a real OpenGL window and read back: a shipped particle burst
// shows its coins around where it was spawned, and a stencil placed under a clipping node in a
// scene file masks instead of being drawn.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/nodes/SolidLayer.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "support/ViewFixture.h"
#include "support/VirtualDisplay.h"
#include "view/common/CCBAnimNode.h"

namespace {

using Rgba = std::array<int, 4>;

class EffectsScreenshotTest : public viewtest::ViewTest {
protected:
    // The order matters: the window needs a running display, and the backend needs the window's
    // OpenGL context. A failed assertion only leaves this function, and TearDown still runs, then
    // with an empty renderer_.
    void SetUp() override {
        ViewTest::SetUp();
        auto& display = wordloom::testing::VirtualDisplay::shared();
        ASSERT_TRUE(display.running()) << display.error();
        eg::GlWindow::Config config;
        config.width = 540;
        config.height = 960;
        ASSERT_TRUE(window_.open(config));
        ASSERT_TRUE(backend_.init());
        renderer_ = std::make_unique<eg::SceneRenderer>(backend_);
        auto* background = eg::create<eg::SolidLayer>();
        // An opaque known colour behind everything, so a pixel that nothing else touched reads
        // exactly 20, 24, 48, 255.
        background->setColor({20, 24, 48});
        background->setOpacity(255);
        scene->addChild(background, -100);
    }
    void TearDown() override {
        // Released while the window and backend it draws with still exist.
        renderer_.reset();
        ViewTest::TearDown();
    }

    eg::Image shoot() {
        // Window and scene sizes are equal, so tests use scene coordinates directly as pixel
        // positions.
        renderer_->render(*scene, eg::Viewport(540, 960, 540, 960));
        eg::Image shot;
        EXPECT_TRUE(backend_.readPixels(shot));
        return shot;
    }

    static Rgba at(const eg::Image& shot, int x, int y) {
        // Scene y counts up from the bottom, image rows down from the top: y 125 is row 960 - 1 -
        // 125 = 834.
        const std::uint8_t* p = shot.pixel(x, shot.height() - 1 - y);
        return {p[0], p[1], p[2], p[3]};
    }

    // Pixels in the square of half-width `half` around (x, y) that look like gold.
    static int goldPixels(const eg::Image& shot, int x, int y, int half) {
        int count = 0;
        for (int py = y - half; py < y + half; ++py) {
            for (int px = x - half; px < x + half; ++px) {
                const Rgba c = at(shot, px, py);
                // Gold means strong red and green with blue more than 40 below green. The
                // background fails at once, its red being 20; (200, 160, 50) would count, as 50 is
                // below 120.
                count += c[0] > 150 && c[1] > 100 && c[2] < c[1] - 40 ? 1 : 0;
            }
        }
        return count;
    }

    // Members are destroyed in reverse order, so the backend goes before the window whose context
    // it uses.
    eg::GlWindow window_;
    eg::GlBackend backend_;
    std::unique_ptr<eg::SceneRenderer> renderer_;
};

TEST_F(EffectsScreenshotTest, ACoinBurstShowsGoldCoinsAroundItsSpawnPoint) {
    eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
    eg::Files::instance().setSearchPaths({"respub", "common_respub"});
    // The fixed seed and the two fixed time steps below make the burst repeatable.
    QXParticleMan::LoadParticle("particles/coin_burst.plist", scene, {270, 480}, true)->seed(7);
    for (int i = 0; i < 2; ++i) {
        eg::Stage::instance().tick(1.0f / 30.0f);
    }
    const eg::Image shot = shoot();
    // The square is 240 by 240, or 57600 pixels, of which more than 400 must be gold.
    EXPECT_GT(goldPixels(shot, 270, 500, 120), 400) << "coins around the spawn point";
    EXPECT_EQ(goldPixels(shot, 60, 120, 50), 0) << "nothing far away";
    EXPECT_EQ(at(shot, 500, 900), (Rgba{20, 24, 48, 255}));
}

TEST_F(EffectsScreenshotTest, AStencilUnderAClippingNodeMasksInsteadOfBeingDrawn) {
    CCBAnimNode* item = CCBAnimNode::CreateWithCache("ccbs/items/masked.ccbi", false);
    scene->addChild(item);
    const eg::Image shot = shoot();
    // Exact colours are compared: red where the clipped content shows, the background where it is
    // cut away.
    EXPECT_EQ(at(shot, 150, 125), (Rgba{255, 0, 0, 255})) << "inside the stencil";
    EXPECT_EQ(at(shot, 195, 145), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(shot, 150, 160), (Rgba{20, 24, 48, 255})) << "above the stencil";
    EXPECT_EQ(at(shot, 80, 125), (Rgba{20, 24, 48, 255})) << "left of the stencil";
    EXPECT_EQ(at(shot, 230, 200), (Rgba{20, 24, 48, 255}));
}

}  // namespace
