// What the scene asks the backend to draw, checked headless through the recording backend.
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/controls/VScroller.h"
#include "engine/core/Diag.h"
#include "engine/effects/CustomDrawNode.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/MaskNode.h"
#include "engine/nodes/SliceImage.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"
#include "engine/render/Image.h"
#include "engine/render/NullBackend.h"
#include "engine/render/TexturePages.h"
#include "engine/resources/Textures.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace eg {
namespace {

using Kind = NullBackend::Kind;

// Each test gets a fresh folder with an 8 × 4 red image and a backend that records commands
// instead of drawing. Tests add nodes to the inherited scene, call draw() and inspect the recorded
// vertices.
class SceneRendererTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Image image(8, 4);
        image.fill(255, 0, 0, 255);
        ASSERT_TRUE(image.writePng(dir_.file("red.png")));
    }
    // The texture store is a singleton that outlives the fixture, so it is cleared here, before
    // the base class tears down.
    void TearDown() override {
        Textures::instance().clear();
        EngineTest::TearDown();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure the
    // caller still receives the null pointer.
    ImageNode* sprite() {
        ImageNode* node = ImageNode::fromFile(dir_.file("red.png"));
        EXPECT_NE(node, nullptr);
        return node;
    }
    SolidLayer* layer(Color3B color) {
        auto* node = create<SolidLayer>();
        node->setColor(color);
        node->setOpacity(255);
        return node;
    }
    // Design size and window size are equal, so the scale is 1 and recorded positions can be
    // compared directly with world coordinates. The list belongs to the backend and holds just the
    // latest frame, so finish reading one result before drawing again.
    const std::vector<NullBackend::Command>& draw() {
        renderer_.render(*scene, Viewport(540, 960, 540, 960));
        return backend_.commands();
    }

    testsupport::TempDir dir_{"scene-renderer"};
    NullBackend backend_;
    // Built from backend_, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    SceneRenderer renderer_{backend_};
};

// A custom-draw node that issues one strip of three vertices in its own space.
class TriangleStrip : public CustomDrawNode {
public:
    // The points are (0, 0), (10, 0) and (0, 10) in node space. They are passed on together with
    // nodeToWorld, and the backend records them already transformed.
    void draw(RenderContext& context, const Affine& nodeToWorld) override {
        Vertex points[3];
        points[1].x = 10;
        points[2].y = 10;
        context.drawTriangleStrip(texture(), blend(), nodeToWorld, points, 3);
    }
};

TEST_F(SceneRendererTest, CustomDrawNodesDrawThemselvesInSceneOrderWithTheirTransform) {
    SolidLayer* background = layer({1, 2, 3});
    background->setContentSize({540, 960});
    // The strip is added with no explicit z, and -1 puts the background before it. The order of
    // the two commands therefore proves that custom drawing takes its turn in the scene order.
    scene->addChild(background, -1);
    auto* strip = create<TriangleStrip>();
    strip->setPosition(100, 50);
    strip->setScale(2);
    scene->addChild(strip);
    const auto& commands = draw();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Kind::QUADS);
    ASSERT_EQ(commands[1].kind, Kind::STRIP);
    ASSERT_EQ(commands[1].vertices.size(), 3u);
    EXPECT_FLOAT_EQ(commands[1].vertices[0].x, 100);
    // Scale comes before position: 100 + 2 × 10 = 120 here, and 50 + 2 × 10 = 70 for the third
    // point's y.
    EXPECT_FLOAT_EQ(commands[1].vertices[1].x, 120);
    EXPECT_FLOAT_EQ(commands[1].vertices[1].y, 50);
    EXPECT_FLOAT_EQ(commands[1].vertices[2].y, 70);
}

TEST_F(SceneRendererTest, SpriteQuadFollowsTheWholeParentChain) {
    Node* holder = create<Node>();
    holder->setPosition(100, 200);
    holder->setScale(2.0f);
    scene->addChild(holder);
    ImageNode* red = sprite();
    red->setPosition(10, 0);  // anchor in the middle: the 8 × 4 quad spans ±4 × ±2
    holder->addChild(red);

    const auto& commands = draw();
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_EQ(commands[0].kind, Kind::QUADS);
    const auto& v = commands[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Vertex 0 is the lower left corner and vertex 3 the upper right. The parent's scale applies
    // to the child's offset as well as to its size, giving x from 112 to 128 and y from 196 to
    // 204.
    EXPECT_FLOAT_EQ(v[0].x, 100 + 2 * (10 - 4));
    EXPECT_FLOAT_EQ(v[0].y, 200 + 2 * (0 - 2));
    EXPECT_FLOAT_EQ(v[3].x, 100 + 2 * (10 + 4));
    EXPECT_FLOAT_EQ(v[3].y, 200 + 2 * (0 + 2));
    // The whole image, which sits inside its one-pixel border at the page's top-left corner.
    const float width = TexturePages::PAGE_WIDTH;
    const float height = TexturePages::PAGE_HEIGHT;
    // With the border, the 8 × 4 image covers columns 1 to 9 and rows 1 to 5 of the page. Texture
    // rows count downwards while world y goes up, so the lower vertex has the larger v, 5 /
    // height.
    EXPECT_FLOAT_EQ(v[0].u, 1 / width);
    EXPECT_FLOAT_EQ(v[3].u, 9 / width);
    EXPECT_FLOAT_EQ(v[3].v, 1 / height);
    EXPECT_FLOAT_EQ(v[0].v, 5 / height);
    EXPECT_EQ(backend_.liveTextures(), 1u);
}

TEST_F(SceneRendererTest, SmallImagesShareAPageAndLargeOnesStandAlone) {
    Image blue(16, 16), big(300, 20);
    blue.fill(0, 0, 255, 255);
    big.fill(0, 255, 0, 255);
    ASSERT_TRUE(blue.writePng(dir_.file("blue.png")));
    ASSERT_TRUE(big.writePng(dir_.file("big.png")));
    scene->addChild(sprite());
    scene->addChild(ImageNode::fromFile(dir_.file("blue.png")));
    scene->addChild(ImageNode::fromFile(dir_.file("big.png")));
    const auto& commands = draw();
    ASSERT_EQ(commands.size(), 3u);
    // Equal handles mean both small images were packed into the same page. Sharing a page does not
    // merge them here, as each sprite still has its own command.
    EXPECT_EQ(commands[0].texture, commands[1].texture);
    EXPECT_NE(commands[2].texture, commands[0].texture);
    // A texture of its own is covered to its edge, so u reaches 1. Inside a page the right edge
    // would be a fraction of the page width.
    EXPECT_FLOAT_EQ(commands[2].vertices[3].u, 1.0f);
    // The second image is packed to the right of the first (8 pixels and two borders).
    EXPECT_FLOAT_EQ(commands[1].vertices[0].u, 11.0f / TexturePages::PAGE_WIDTH);
    // One shared page and one texture for the 300-pixel image.
    EXPECT_EQ(backend_.liveTextures(), 2u);
}

TEST_F(SceneRendererTest, TintAndOpacityReachTheVerticesThroughCascades) {
    Node* group = create<Node>();
    // Cascading lets the group's opacity reach the child: 255 × 128 / 255 = 128 in the vertex
    // alpha.
    group->setCascadeOpacity(true);
    group->setOpacity(128);
    scene->addChild(group);
    ImageNode* red = sprite();
    red->setColor({255, 128, 0});
    red->setOpacity(255);
    group->addChild(red);

    const auto& commands = draw();
    ASSERT_EQ(commands.size(), 1u);
    const Vertex& v = commands[0].vertices[0];
    EXPECT_EQ(v.r, 255);
    // The image itself has no green, yet the vertex carries 128. Vertices hold the tint alone, and
    // the texels are not multiplied in at this stage.
    EXPECT_EQ(v.g, 128);
    EXPECT_EQ(v.b, 0);
    EXPECT_EQ(v.a, 128);
}

// The red component of each layer serves as its label, so the order of drawing can be read from
// the first vertex of each command.
TEST_F(SceneRendererTest, DrawsInSceneGraphOrderAndSkipsHiddenSubtrees) {
    SolidLayer* base = layer({1, 1, 1});
    scene->addChild(base, 0);
    base->addChild(layer({2, 2, 2}), -1);  // under its parent
    base->addChild(layer({4, 4, 4}), 5);
    base->addChild(layer({3, 3, 3}), 5);  // same z: after the earlier sibling
    SolidLayer* hidden = layer({9, 9, 9});
    hidden->addChild(layer({8, 8, 8}));
    // Hiding a node also drops the layer labelled 8 inside it, although that child was not hidden
    // itself.
    hidden->setVisible(false);
    scene->addChild(hidden, 10);
    scene->addChild(layer({6, 6, 6}), 20);

    std::vector<int> order;
    for (const auto& command : draw()) {
        order.push_back(command.vertices[0].r);
    }
    // Layer 2 has a negative z and comes before its parent 1. Layers 4 and 3 share z 5 and keep
    // the order in which they were added. Layer 6 comes last with z 20.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 4, 3, 6}));
}

TEST_F(SceneRendererTest, LabelsUseMeasuredSizesAndDrawTheirGlyphsInsideThem) {
    // The measurer has to be in place when contentSize() is read, since the size checks below
    // depend on measured text.
    SceneRenderer::installTextMeasurer();
    TextNode* label = create<TextNode>();
    label->setFontSize(30);
    label->setText("Complete 3 levels\n\nbefore trying");
    label->setPosition(50, 60);
    scene->addChild(label);
    const Size size = label->contentSize();
    // The measurer is static and would carry over into other tests. It is removed before the first
    // assertion, so a failing ASSERT that leaves the test early cannot leave it installed.
    TextNode::setMeasurer(nullptr);

    EXPECT_GT(size.width, 150);
    EXPECT_GT(size.height, 90);  // three lines
    const auto& commands = draw();
    ASSERT_EQ(commands.size(), 1u);
    // "Complete3levelsbeforetrying": every visible character is one quad.
    EXPECT_EQ(commands[0].vertices.size(), 27u * 4);
    // The label's own origin in world space is the lower left corner of its box. Glyph quads may
    // pass the box by at most one unit on each side.
    const Vec2 origin = label->toWorld({0, 0});
    for (const Vertex& v : commands[0].vertices) {
        EXPECT_GE(v.x, origin.x - 1);
        EXPECT_LE(v.x, origin.x + size.width + 1);
        EXPECT_GE(v.y, origin.y - 1);
        EXPECT_LE(v.y, origin.y + size.height + 1);
    }
}

TEST_F(SceneRendererTest, UnreadableImagesDrawNothingAndAreReportedOnce) {
    std::ofstream(dir_.file("broken.png")) << "\x89PNG\r\n\x1a\n0000IHDR";
    Image tiny(2, 2);
    ASSERT_TRUE(tiny.writePng(dir_.file("ok.png")));
    // The node is created while the file is still valid. The file is overwritten afterwards, so
    // the failure appears at drawing time and not when the node is made.
    ImageNode* good = ImageNode::fromFile(dir_.file("ok.png"));
    ASSERT_NE(good, nullptr);
    scene->addChild(good);
    std::ofstream(dir_.file("ok.png"), std::ios::trunc) << "gone";  // replaced after sizing
    int errors = 0;
    // The comparison adds 1 for an error and 0 for other levels. The sink captures a local
    // variable by reference, so it must be reset before the test returns.
    Diag::setSink([&](int level, const std::string&) { errors += level == Diag::ERROR; });
    EXPECT_TRUE(draw().empty());
    // A second frame meets the same unreadable image. It must again draw nothing, but the error
    // count stays at 1.
    EXPECT_TRUE(draw().empty());
    Diag::setSink(nullptr);
    EXPECT_EQ(errors, 1);
}

// A backend that only counts is given textures by their size: the same quads are drawn
// without any image being decoded, so an unreadable body goes unnoticed there.
TEST_F(SceneRendererTest, ASizeOnlyBackendDrawsTheSameQuadsWithoutDecoding) {
    // The lambda returns its list by value, so the two results stay separate and outlive the
    // renderer made for each call.
    const auto quadsOf = [this](NullBackend& backend) {
        SceneRenderer renderer(backend);
        renderer.render(*scene, Viewport(540, 960, 540, 960));
        return backend.commands();
    };
    ImageNode* node = sprite();
    node->setPosition({100, 200});
    scene->addChild(node);
    NullBackend decoding;
    // This pass has to run while the file is intact, as its quads are the reference for the second
    // backend.
    const auto decoded = quadsOf(decoding);
    ASSERT_EQ(decoded.size(), 1u);

    std::ofstream(dir_.file("red.png"), std::ios::trunc) << "gone";
    NullBackend sizeOnly(NullBackend::Images::SIZE_ONLY);
    int errors = 0;
    Diag::setSink([&](int level, const std::string&) { errors += level == Diag::ERROR; });
    const auto counted = quadsOf(sizeOnly);
    Diag::setSink(nullptr);
    // The file is already overwritten, so an attempt to decode it would have been reported as an
    // error.
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(counted.size(), 1u);
    ASSERT_EQ(counted[0].vertices.size(), decoded[0].vertices.size());
    for (std::size_t i = 0; i < counted[0].vertices.size(); ++i) {
        EXPECT_FLOAT_EQ(counted[0].vertices[i].x, decoded[0].vertices[i].x);
        EXPECT_FLOAT_EQ(counted[0].vertices[i].y, decoded[0].vertices[i].y);
        // Equal texture coordinates show that the image's place in its page follows from its size
        // alone, with no need for its pixels.
        EXPECT_FLOAT_EQ(counted[0].vertices[i].u, decoded[0].vertices[i].u);
        EXPECT_FLOAT_EQ(counted[0].vertices[i].v, decoded[0].vertices[i].v);
    }
    EXPECT_EQ(sizeOnly.liveTextures(), decoding.liveTextures());
}

TEST_F(SceneRendererTest, StatisticsCountEachFrame) {
    for (int i = 0; i < 3; ++i) {
        ImageNode* red = sprite();
        red->setPosition(20.0f * i, 0);
        scene->addChild(red);
    }
    draw();
    EXPECT_EQ(backend_.stats().drawCalls, 3u);  // the null backend does not batch
    // Statistics count six vertices per quad, for two triangles, while the recorded commands hold
    // four: 3 × 6 = 18.
    EXPECT_EQ(backend_.stats().vertices, 18u);
}

TEST_F(SceneRendererTest, MaskNodeWrapsItsChildrenInItsStencil) {
    auto* mask = create<MaskNode>();
    mask->setPosition(100, 100);
    ImageNode* stencil = sprite();
    // With its anchor at the corner, the 8-pixel stencil starts exactly at the mask's position and
    // spans x from 100 to 108.
    stencil->setAnchor({0, 0});
    mask->setStencil(stencil);
    mask->setAlphaThreshold(0.25f);
    mask->addChild(layer({5, 5, 5}));
    scene->addChild(mask);
    scene->addChild(layer({7, 7, 7}));

    const auto& commands = draw();
    // The expected sequence is push, the masked child, pop, then the sibling. The pop must come
    // before the sibling, or that layer would be clipped too.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, Kind::PUSH_STENCIL);
    EXPECT_FLOAT_EQ(commands[0].alphaThreshold, 0.25f);
    // The threshold is compared with the stencil image's alpha, so the push needs a texture and
    // not just a shape.
    EXPECT_NE(commands[0].texture, 0u);
    ASSERT_EQ(commands[0].vertices.size(), 4u);
    EXPECT_FLOAT_EQ(commands[0].vertices[0].x, 100);  // the stencil sits in the mask's space
    EXPECT_FLOAT_EQ(commands[0].vertices[3].x, 108);
    EXPECT_EQ(commands[1].vertices[0].r, 5);
    EXPECT_EQ(commands[2].kind, Kind::POP_STENCIL);
    EXPECT_EQ(commands[3].vertices[0].r, 7);  // siblings after the mask are not clipped
}

TEST_F(SceneRendererTest, HiddenStencilMasksEverythingAway) {
    auto* mask = create<MaskNode>();
    ImageNode* stencil = sprite();
    stencil->setVisible(false);
    mask->setStencil(stencil);
    scene->addChild(mask);
    const auto& commands = draw();
    // The mask has no children, which leaves a push and a pop. The push is still issued with no
    // vertices: leaving it out would show masked content unclipped instead of hiding it.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Kind::PUSH_STENCIL);
    EXPECT_TRUE(commands[0].vertices.empty());
}

TEST_F(SceneRendererTest, ScrollViewClipsItsContentToTheViewRectangle) {
    Node* holder = create<Node>();
    holder->setPosition(20, 30);
    holder->setScale(2);
    scene->addChild(holder);
    auto* scroller = create<VScroller>();
    scroller->setViewSize({100, 50});
    scroller->setPosition(5, 5);
    holder->addChild(scroller);
    scroller->addChild(layer({3, 3, 3}));

    const auto& commands = draw();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, Kind::PUSH_SCISSOR);
    // The rectangle is in world space, with the holder's scale applied: x = 20 + 2 × 5, y = 30 + 2
    // × 5, and the 100 × 50 view becomes 200 × 100.
    EXPECT_FLOAT_EQ(commands[0].rect.x, 30);
    EXPECT_FLOAT_EQ(commands[0].rect.y, 40);
    EXPECT_FLOAT_EQ(commands[0].rect.width, 200);
    EXPECT_FLOAT_EQ(commands[0].rect.height, 100);
    EXPECT_EQ(commands[1].kind, Kind::QUADS);
    EXPECT_EQ(commands[2].kind, Kind::POP_SCISSOR);
}

TEST_F(SceneRendererTest, NineSliceDrawsOnePatchPerQuadAndNothingAtZeroWidth) {
    Image frame(9, 9);
    frame.fill(0, 0, 255, 255);
    ASSERT_TRUE(frame.writePng(dir_.file("frame.png")));
    auto* slices = create<SliceImage>();
    ASSERT_TRUE(slices->setTextureFile(dir_.file("frame.png")));
    // Insets of 3 cut the 9 × 9 image into a 3 × 3 grid, hence nine quads of four vertices, all in
    // one command.
    slices->setCapInsets({3, 3, 3, 3});
    slices->setPreferredSize({90, 30});
    scene->addChild(slices);
    const auto& commands = draw();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].vertices.size(), 9u * 4);
    float right = 0, top = 0;
    for (const Vertex& v : commands[0].vertices) {
        right = std::max(right, v.x);
        top = std::max(top, v.y);
    }
    // The largest x and y over the patches must meet the corner of the preferred size, so the
    // stretched patches fill the box without passing it.
    const Vec2 corner = slices->toWorld({90, 30});
    EXPECT_FLOAT_EQ(right, corner.x);
    EXPECT_FLOAT_EQ(top, corner.y);

    slices->setPreferredSize({0, 30});
    // At zero width no command is issued at all, not even an empty one.
    EXPECT_TRUE(draw().empty());
}

TEST_F(SceneRendererTest, EveryLiveParticleIsOneQuadOfItsSizeAndColour) {
    EmitterConfig config;
    config.totalParticles = 50;
    config.life = 10;
    config.emissionRate = 1000;
    config.startSize = 8;
    config.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    // Start and end colours are equal, so a particle's age cannot affect the colour checked below.
    config.endColor = config.startColor;
    config.blend = BlendFunc::additive();
    auto* emitter = create<Emitter>(50);
    emitter->setConfig(config);
    emitter->setPosition(200, 200);
    // A fixed seed makes the emitter's random choices the same on each run.
    emitter->seed(3);
    scene->addChild(emitter);
    frames(3);
    // Must hold before vertices 0 and 3 are read below, since an emitter without particles has no
    // quad to look at.
    ASSERT_GT(emitter->particleCount(), 0u);

    const auto& commands = draw();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].vertices.size(), emitter->particleCount() * 4);
    EXPECT_EQ(commands[0].blend, BlendFunc::additive());
    const Vertex& a = commands[0].vertices[0];
    const Vertex& d = commands[0].vertices[3];
    // The distance between opposite corners of a square of side 8 is 8 × √2, about 11.31,
    // whichever way the particle is turned.
    EXPECT_NEAR(std::hypot(d.x - a.x, d.y - a.y), 8 * std::sqrt(2.0f), 0.01);
    EXPECT_EQ(a.r, 255);
    // 0.5 × 255 = 127.5, which is rounded up to 128.
    EXPECT_EQ(a.g, 128);
    EXPECT_EQ(a.b, 0);
}

}  // namespace
}  // namespace eg
