// A fixture scene drawn in a real OpenGL context at a phone-shaped 1080 × 2340 window and read
// back as a screenshot: known pixels prove placement, tint, bars and text.
#include <gtest/gtest.h>

#include <array>

#include "engine/effects/CustomDrawNode.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/MaskNode.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Textures.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace eg {
namespace {

using Rgba = std::array<int, 4>;

// A custom-draw node like the game's link line: one strip, red at its start, blue at its end.
class ColourStrip : public CustomDrawNode {
public:
    void draw(RenderContext& context, const Affine& nodeToWorld) override {
        const Vertex strip[] = {
            {0, 0, 255, 0, 0, 255, 0, 1},
            {0, 40, 255, 0, 0, 255, 0, 0},
            {200, 0, 0, 0, 255, 255, 1, 1},
            {200, 40, 0, 0, 255, 255, 1, 0},
        };
        context.drawTriangleStrip(nullptr, blend(), nodeToWorld, strip, 4);
    }
};

class SceneScreenshotTest : public enginetest::EngineTest {
protected:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 2340;

    void SetUp() override {
        EngineTest::SetUp();
        auto& display = wordloom::testing::VirtualDisplay::shared();
        ASSERT_TRUE(display.running()) << display.error();
        GlWindow::Config config;
        config.width = kWidth;
        config.height = kHeight;
        ASSERT_TRUE(window_.open(config));
        ASSERT_TRUE(backend_.init());
        renderer_ = std::make_unique<SceneRenderer>(backend_);
        SceneRenderer::installTextMeasurer();
        buildScene();
    }
    void TearDown() override {
        TextNode::setMeasurer(nullptr);
        renderer_.reset();
        Textures::instance().clear();
        EngineTest::TearDown();
    }

    // Background, a tinted sprite of a two-colour image, a half-transparent sprite, a label.
    void buildScene() {
        Image image(20, 10);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                std::uint8_t* p = image.pixel(x, y);
                p[0] = x < 10 ? 255 : 0;
                p[1] = 255;
                p[2] = x < 10 ? 0 : 255;
                p[3] = 255;
            }
        }
        ASSERT_TRUE(image.writePng(dir_.file("two.png")));

        auto* background = create<SolidLayer>();
        background->setColor({20, 40, 60});
        background->setOpacity(255);
        scene->addChild(background, -100);

        ImageNode* sprite = ImageNode::fromFile(dir_.file("two.png"));
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchor({0, 0});
        sprite->setPosition(100, 100);
        sprite->setScale(5);  // 100 × 50 design points: yellow left half, cyan right half
        scene->addChild(sprite);

        ImageNode* faded = ImageNode::fromFile(dir_.file("two.png"));
        faded->setAnchor({0, 0});
        faded->setPosition(300, 100);
        faded->setScale(5);
        faded->setColor({255, 0, 0});  // tint keeps only the red channel
        faded->setOpacity(128);
        scene->addChild(faded);

        // The stencil image is transparent on its left half: with a threshold of 0.5 only its
        // right half lets the green child through.
        Image stencilImage(20, 10);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                std::uint8_t* p = stencilImage.pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = x < 10 ? 0 : 255;
            }
        }
        ASSERT_TRUE(stencilImage.writePng(dir_.file("stencil.png")));
        auto* mask = create<MaskNode>();
        mask->setPosition(100, 300);
        ImageNode* stencil = ImageNode::fromFile(dir_.file("stencil.png"));
        stencil->setAnchor({0, 0});
        stencil->setScale(5);
        mask->setStencil(stencil);
        mask->setAlphaThreshold(0.5f);
        auto* green = create<SolidLayer>();
        green->setColor({0, 255, 0});
        green->setOpacity(255);
        green->setContentSize({200, 100});
        green->setPosition(-50, -25);
        mask->addChild(green);
        scene->addChild(mask);

        auto* strip = create<ColourStrip>();
        strip->setPosition(300, 300);
        scene->addChild(strip);

        label_ = create<TextNode>();
        label_->setFontSize(48);
        label_->setText("WORDLOOM");
        label_->setAnchor({0, 0});
        label_->setPosition(40, 700);
        label_->setColor({255, 255, 255});
        scene->addChild(label_);
    }

    Image shoot() {
        renderer_->render(*scene, Viewport(540, 960, kWidth, kHeight));
        Image shot;
        EXPECT_TRUE(backend_.readPixels(shot));
        return shot;
    }

    // The pixel at a design point.
    static Rgba at(const Image& shot, float x, float y) {
        const int px = static_cast<int>(x * 2);
        const int pyFromBottom = 210 + static_cast<int>(y * 2);
        const std::uint8_t* p = shot.pixel(px, shot.height() - 1 - pyFromBottom);
        return {p[0], p[1], p[2], p[3]};
    }

    testsupport::TempDir dir_{"scene-shot"};
    GlWindow window_;
    GlBackend backend_;
    std::unique_ptr<SceneRenderer> renderer_;
    TextNode* label_ = nullptr;
};

TEST_F(SceneScreenshotTest, SpritesShowTheirImageScaledTintedAndFaded) {
    const Image shot = shoot();
    EXPECT_EQ(at(shot, 125, 125), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(at(shot, 175, 125), (Rgba{0, 255, 255, 255}));
    EXPECT_EQ(at(shot, 95, 125), (Rgba{20, 40, 60, 255}));
    EXPECT_EQ(at(shot, 125, 155), (Rgba{20, 40, 60, 255}));
    // Red tint at half opacity over the background: red ≈ 255/2 + 20/2, green and blue halved.
    const Rgba faded = at(shot, 325, 125);
    EXPECT_NEAR(faded[0], 138, 2);
    EXPECT_NEAR(faded[1], 20, 2);
    EXPECT_NEAR(faded[2], 30, 2);
}

TEST_F(SceneScreenshotTest, BarsFillTheFrameOutsideTheDesignArea) {
    const Image shot = shoot();
    for (int x : {0, 540, 1079}) {
        const std::uint8_t* top = shot.pixel(x, 100);
        const std::uint8_t* bottom = shot.pixel(x, 2339 - 100);
        EXPECT_EQ((Rgba{top[0], top[1], top[2], top[3]}), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ((Rgba{bottom[0], bottom[1], bottom[2], bottom[3]}), (Rgba{0, 0, 0, 255}));
    }
    EXPECT_EQ(at(shot, 1, 1), (Rgba{20, 40, 60, 255}));
    EXPECT_EQ(at(shot, 538, 958), (Rgba{20, 40, 60, 255}));
}

TEST_F(SceneScreenshotTest, LabelInksPartOfItsBoxAndNothingAroundIt) {
    const Image shot = shoot();
    const Size size = label_->contentSize();
    ASSERT_GT(size.width, 200);
    int lit = 0, total = 0;
    for (float y = 700; y < 700 + size.height; y += 0.5f) {
        for (float x = 40; x < 40 + size.width; x += 0.5f) {
            lit += at(shot, x, y)[0] > 140 ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GT(lit, total / 10);
    EXPECT_LT(lit, total * 2 / 3);
    EXPECT_EQ(at(shot, 35, 700 + size.height / 2), (Rgba{20, 40, 60, 255}));
    EXPECT_EQ(at(shot, 40 + size.width + 5, 700 + size.height / 2), (Rgba{20, 40, 60, 255}));
}

TEST_F(SceneScreenshotTest, MaskShowsItsChildOnlyWhereTheStencilIsOpaqueEnough) {
    const Image shot = shoot();
    EXPECT_EQ(at(shot, 175, 325), (Rgba{0, 255, 0, 255}));   // opaque half of the stencil
    EXPECT_EQ(at(shot, 125, 325), (Rgba{20, 40, 60, 255}));  // transparent half
    EXPECT_EQ(at(shot, 75, 300), (Rgba{20, 40, 60, 255}));   // child outside the stencil
    EXPECT_EQ(at(shot, 175, 360), (Rgba{20, 40, 60, 255}));
}

TEST_F(SceneScreenshotTest, CustomStripBlendsItsVertexColoursAlongItsLength) {
    const Image shot = shoot();
    const Rgba start = at(shot, 305, 320);
    const Rgba middle = at(shot, 400, 320);
    const Rgba end = at(shot, 495, 320);
    EXPECT_GT(start[0], 230);
    EXPECT_LT(start[2], 25);
    EXPECT_NEAR(middle[0], 128, 8);
    EXPECT_NEAR(middle[2], 128, 8);
    EXPECT_GT(end[2], 230);
    EXPECT_LT(end[0], 25);
    EXPECT_EQ(at(shot, 400, 345), (Rgba{20, 40, 60, 255}));
}

TEST_F(SceneScreenshotTest, StatisticsCountBatchedDrawCallsAndVertices) {
    shoot();
    // Background; both sprites share one call (one page, same blend); the stencil mask is
    // drawn to set and to clear it, with the green child between; the strip; the label.
    const RenderStats stats = backend_.stats();
    EXPECT_EQ(stats.drawCalls, 7u);
    const std::uint32_t labelVertices = 8 * 6;  // "WORDLOOM"
    EXPECT_EQ(stats.vertices, 6u + 12u + 6u + 6u + 6u + 4u + labelVertices);
}

}  // namespace
}  // namespace eg
