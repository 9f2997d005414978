// Pixels drawn by the OpenGL backend in a real context (Mesa's software rasteriser in a
// private Xvfb server), read back exactly as a screenshot would be.
#include "engine/render/GlBackend.h"

#include <gtest/gtest.h>

// Must come before GL/gl.h: the extension header it pulls in declares functions newer than OpenGL
// 1.1, such as glGetProgramiv, as callable prototypes when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Diag.h"
#include "engine/render/FontFace.h"
#include "engine/render/Fonts.h"
#include "engine/render/GlWindow.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextLayout.h"
#include "engine/resources/Texture.h"
#include "support/VirtualDisplay.h"

namespace eg {
namespace {

using Rgba = std::array<int, 4>;

// Straight alpha: the result is source × alpha + destination × (1 − alpha), so the colours given
// to the quads are not multiplied by their alpha beforehand.
constexpr BlendFunc kAlpha{BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA};

// Image rows run from the top down while the tests count y upwards as the design area does, so the
// row is flipped: in a 960-pixel image y 0 reads row 959 and y 959 reads row 0. The caller keeps x
// and y inside the image.
Rgba at(const Image& image, int x, int yFromBottom) {
    const std::uint8_t* p = image.pixel(x, image.height() - 1 - yFromBottom);
    return {p[0], p[1], p[2], p[3]};
}

// Four vertices of an axis-aligned quad, bottom-left, bottom-right, top-left, top-right.
void addQuad(std::vector<Vertex>& out, float x, float y, float w, float h, Rgba color, float u0 = 0,
             float v0 = 0, float u1 = 1, float v1 = 1) {
    auto c = [&](int i) { return static_cast<std::uint8_t>(color[i]); };
    // The lower vertices take v1 and the upper ones v0, because v 0 is the top row of a texture;
    // swapping them would draw images upside down. Callers that draw from `out` pass its size
    // divided by four as the quad count.
    out.push_back({x, y, c(0), c(1), c(2), c(3), u0, v1});
    out.push_back({x + w, y, c(0), c(1), c(2), c(3), u1, v1});
    out.push_back({x, y + h, c(0), c(1), c(2), c(3), u0, v0});
    out.push_back({x + w, y + h, c(0), c(1), c(2), c(3), u1, v0});
}

// Each test calls open() first, then frame() for each picture it needs, and checks the returned
// pixels with at(). The backend is declared after the window and so is destroyed before it, while
// the window that holds its GL context still exists.
class GlBackendTest : public ::testing::Test {
protected:
    // The window has to be open before init(), which needs a current GL context. The ASSERT macros
    // return from the function they stand in, so this one has to be void.
    void open(int width, int height) {
        auto& display = wordloom::testing::VirtualDisplay::shared();
        ASSERT_TRUE(display.running()) << display.error();
        GlWindow::Config config;
        config.width = width;
        config.height = height;
        ASSERT_TRUE(window_.open(config));
        ASSERT_TRUE(backend_.init());
    }

    // One frame of the 540 × 960 design area drawn by `draw`, read back whole.
    Image frame(const std::function<void()>& draw, Rgba clear = {40, 40, 40, 255}) {
        // The viewport is built from the drawable size in pixels, which ties the 540 × 960 points
        // to whatever window the test opened. At 540 × 960 a point is one pixel, at 1080 × 1920 it
        // is two. Just red, green and blue of `clear` are passed on; its alpha is not used.
        int w = 0, h = 0;
        window_.drawableSize(w, h);
        Vertex background;
        background.r = static_cast<std::uint8_t>(clear[0]);
        background.g = static_cast<std::uint8_t>(clear[1]);
        background.b = static_cast<std::uint8_t>(clear[2]);
        backend_.beginFrame(Viewport(540, 960, w, h), background);
        draw();
        backend_.endFrame();
        Image pixels;
        // Reading comes after endFrame(), so that what the frame queued is part of the picture. A
        // failed read is recorded but does not stop the test, and the image is returned either
        // way.
        EXPECT_TRUE(backend_.readPixels(pixels));
        backend_.checkErrors(__FILE__, __func__, __LINE__);
        return pixels;
    }

    // With one colour in every texel, neither the texture coordinates nor the filtering can change
    // the result, so a check on such a quad depends on tint and blending alone.
    TextureId solidTexture(int w, int h, Rgba color) {
        Image image(w, h);
        image.fill(static_cast<std::uint8_t>(color[0]), static_cast<std::uint8_t>(color[1]),
                   static_cast<std::uint8_t>(color[2]), static_cast<std::uint8_t>(color[3]));
        return backend_.createTexture(image);
    }

    GlWindow window_;
    GlBackend backend_;
};

TEST_F(GlBackendTest, ShowAllLeavesBarsAboveAndBelowATallWindow) {
    open(1080, 2340);
    // Nothing is drawn, so the grey comes from the clear alone and has to stay inside the design
    // area, with the bars left black.
    const Image shot = frame([] {});
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 2340);
    // Scale 2 gives a 1080 × 1920 design area, centred: 210-pixel bars top and bottom.
    EXPECT_EQ(at(shot, 540, 100), (Rgba{0, 0, 0, 255}));
    // Pixels on both sides of each edge catch a shift by a single row: 209 is the last row of the
    // lower bar and 210 the first of the design area, which ends at 210 + 1920 = 2130, the first
    // row of the upper bar.
    EXPECT_EQ(at(shot, 540, 209), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(at(shot, 540, 210), (Rgba{40, 40, 40, 255}));
    EXPECT_EQ(at(shot, 540, 2129), (Rgba{40, 40, 40, 255}));
    EXPECT_EQ(at(shot, 540, 2130), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(at(shot, 540, 2300), (Rgba{0, 0, 0, 255}));
}

TEST_F(GlBackendTest, QuadsAreTintedBlendedAndDrawnInDesignPoints) {
    open(540, 960);
    const TextureId white = solidTexture(4, 4, {255, 255, 255, 255});
    const Image shot = frame([&] {
        std::vector<Vertex> quads;
        addQuad(quads, 100, 100, 50, 50, {255, 0, 0, 255});  // opaque red tint
        addQuad(quads, 200, 100, 50, 50, {0, 0, 255, 128});  // half-transparent blue
        backend_.drawQuads(white, kAlpha, quads.data(), 2);
        std::vector<Vertex> glow;
        addQuad(glow, 300, 100, 50, 50, {100, 100, 0, 255});
        backend_.drawQuads(white, BlendFunc::additive(), glow.data(), 1);
    });
    EXPECT_EQ(at(shot, 125, 125), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(shot, 99, 125), (Rgba{40, 40, 40, 255}));
    // Alpha 128 is 128 / 255 ≈ 0.502. Red keeps 40 × 0.498 ≈ 20 of the background, and blue
    // becomes 255 × 0.502 + 40 × 0.498 ≈ 148. The tolerance of 2 leaves room for rounding.
    const Rgba blended = at(shot, 225, 125);
    EXPECT_NEAR(blended[0], 20, 2);
    EXPECT_NEAR(blended[2], 148, 2);
    // Additive blending keeps the background whole: 40 + 100 = 140 in red and green, and blue
    // stays at 40.
    EXPECT_EQ(at(shot, 325, 125), (Rgba{140, 140, 40, 255}));
    // Two quads of one texture and blend function share a draw call.
    EXPECT_EQ(backend_.stats().drawCalls, 2u);
    // Each quad is handed over as four vertices but counted as six, two triangles of three: 3
    // quads × 6 = 18. The counters are still readable after the frame has ended.
    EXPECT_EQ(backend_.stats().vertices, 18u);
}

TEST_F(GlBackendTest, StencilMaskKeepsOnlyTexelsAboveTheAlphaThreshold) {
    open(540, 960);
    // The mask image is transparent on its left half and opaque on its right half.
    Image mask(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Colour is white on both halves, so alpha is the one thing that can tell them apart.
            // On the 200-point quad below each texel covers 25 points, which puts the edge at x
            // 200; the checks at 150 and 250 stay well away from texels blended by filtering.
            mask.pixel(x, y)[0] = mask.pixel(x, y)[1] = mask.pixel(x, y)[2] = 255;
            mask.pixel(x, y)[3] = x < 4 ? 0 : 255;
        }
    }
    const TextureId maskTexture = backend_.createTexture(mask);
    const TextureId white = solidTexture(4, 4, {255, 255, 255, 255});
    // The same scene is drawn with two thresholds. At 0.5 the alpha of the mask image decides what
    // stays; at 1.0 the whole mask quad counts, its transparent half included.
    auto drawClipped = [&](float threshold) {
        return frame([&] {
            std::vector<Vertex> maskQuad;
            addQuad(maskQuad, 100, 100, 200, 200, {255, 255, 255, 255});
            backend_.pushStencil(maskTexture, maskQuad.data(), 1, threshold);
            std::vector<Vertex> content;
            addQuad(content, 50, 50, 300, 300, {0, 255, 0, 255});
            backend_.drawQuads(white, kAlpha, content.data(), 1);
            backend_.popStencil();
            // This quad lies outside the mask, so it appears only if popStencil() has really ended
            // the clipping.
            std::vector<Vertex> after;
            addQuad(after, 400, 400, 20, 20, {255, 255, 0, 255});
            backend_.drawQuads(white, kAlpha, after.data(), 1);
        });
    };
    const Image tested = drawClipped(0.5f);
    EXPECT_EQ(at(tested, 250, 200), (Rgba{0, 255, 0, 255}));    // opaque half of the mask
    EXPECT_EQ(at(tested, 150, 200), (Rgba{40, 40, 40, 255}));   // transparent half
    // The content covers 50 to 350 and the mask 100 to 300, so (75, 75) is painted by the content
    // and removed by the mask.
    EXPECT_EQ(at(tested, 75, 75), (Rgba{40, 40, 40, 255}));     // outside the mask
    EXPECT_EQ(at(tested, 410, 410), (Rgba{255, 255, 0, 255}));  // drawing after the pop
    const Image whole = drawClipped(1.0f);
    EXPECT_EQ(at(whole, 150, 200), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(whole, 75, 75), (Rgba{40, 40, 40, 255}));
}

TEST_F(GlBackendTest, NestedMasksIntersect) {
    open(540, 960);
    const TextureId white = solidTexture(4, 4, {255, 255, 255, 255});
    const Image shot = frame([&] {
        std::vector<Vertex> outer, inner, content;
        addQuad(outer, 0, 0, 200, 200, {255, 255, 255, 255});
        addQuad(inner, 100, 100, 200, 200, {255, 255, 255, 255});
        addQuad(content, 0, 0, 540, 960, {0, 0, 255, 255});
        // The outer mask covers 0 to 200 and the inner one 100 to 300, which leaves 100 to 200 in
        // both directions. Each push has its own pop, in reverse order.
        backend_.pushStencil(white, outer.data(), 1, 1.0f);
        backend_.pushStencil(white, inner.data(), 1, 1.0f);
        backend_.drawQuads(white, kAlpha, content.data(), 1);
        backend_.popStencil();
        backend_.popStencil();
    });
    EXPECT_EQ(at(shot, 150, 150), (Rgba{0, 0, 255, 255}));
    // (50, 50) lies in the outer mask alone and (250, 250) in the inner one alone. If the second
    // push replaced the first instead of narrowing it, the latter would turn blue.
    EXPECT_EQ(at(shot, 50, 50), (Rgba{40, 40, 40, 255}));
    EXPECT_EQ(at(shot, 250, 250), (Rgba{40, 40, 40, 255}));
}

TEST_F(GlBackendTest, ScissorClipsToTheIntersectionOfNestedRectangles) {
    open(1080, 1920);
    const Image shot = frame([&] {
        std::vector<Vertex> content;
        addQuad(content, 0, 0, 540, 960, {255, 0, 255, 255});
        // Rectangles are x, y, width, height: the first spans 100 to 300 both ways, the second x
        // 200 to 500 and y 0 to 250.
        backend_.pushScissor({100, 100, 200, 200});
        backend_.pushScissor({200, 0, 300, 250});
        backend_.drawQuads(0, kAlpha, content.data(), 1);
        backend_.popScissor();
        backend_.popScissor();
    });
    // Design points are doubled in this window: the visible part is x 200–300, y 100–250.
    EXPECT_EQ(at(shot, 500, 300), (Rgba{255, 0, 255, 255}));
    // In pixels the visible part is x 400 to 600 and y 200 to 500. Both points here lie inside the
    // first rectangle, at 380 left of the second and at 520 above it, so they show that the inner
    // one clips too.
    EXPECT_EQ(at(shot, 380, 300), (Rgba{40, 40, 40, 255}));
    EXPECT_EQ(at(shot, 500, 520), (Rgba{40, 40, 40, 255}));
}

TEST_F(GlBackendTest, TriangleStripCarriesPerVertexColour) {
    open(540, 960);
    const Image shot = frame([&] {
        // Vertices alternate between bottom and top, and each one after the second adds a
        // triangle: six vertices make four. The sampled points fall in the first triangle, whose
        // corners are all red, and the last, whose corners are all green; the blend lies between
        // them.
        const std::vector<Vertex> strip = {
            {100, 100, 255, 0, 0, 255, 0, 1}, {100, 300, 255, 0, 0, 255, 0, 0},
            {300, 100, 255, 0, 0, 255, 1, 1}, {300, 300, 0, 255, 0, 255, 1, 0},
            {500, 100, 0, 255, 0, 255, 1, 1}, {500, 300, 0, 255, 0, 255, 1, 0},
        };
        backend_.drawTriangleStrip(0, kAlpha, strip.data(), strip.size());
    });
    const Rgba left = at(shot, 110, 150);
    const Rgba right = at(shot, 490, 250);
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[1], 60);
    EXPECT_GT(right[1], 200);
    EXPECT_LT(right[0], 60);
    EXPECT_EQ(at(shot, 300, 350), (Rgba{40, 40, 40, 255}));
    EXPECT_EQ(backend_.stats().drawCalls, 1u);
    EXPECT_EQ(backend_.stats().vertices, 6u);
}

TEST_F(GlBackendTest, GlyphRunCoversItsBox) {
    open(540, 960);
    FontFace* face = Fonts::instance().face(Fonts::DEFAULT_FONT);
    ASSERT_NE(face, nullptr);
    TextLayout text;
    TextLayout::Style style;
    style.size = 64;
    // Layout comes before the atlas is uploaded: the glyph boxes refer to places in the atlas
    // passed here, and a texture made earlier would lack glyphs added by this call.
    text.layout("WM", style, *face, Fonts::instance().atlas());
    const GlyphAtlas& glyphs = Fonts::instance().atlas();
    const TextureId atlas =
        backend_.createCoverageTexture(glyphs.width(), glyphs.height(), glyphs.coverage());
    const Image shot = frame(
        [&] {
            std::vector<Vertex> quads;
            for (const TextLayout::GlyphBox& g : text.glyphs()) {
                // Atlas positions are in texels and are divided by the atlas size to give 0 to 1.
                // The box's top row goes to v0, matching the upper edge in addQuad().
                const float u0 = static_cast<float>(g.atlasX) / glyphs.width();
                const float v0 = static_cast<float>(g.atlasY) / glyphs.height();
                const float u1 = static_cast<float>(g.atlasX + g.atlasWidth) / glyphs.width();
                const float v1 = static_cast<float>(g.atlasY + g.atlasHeight) / glyphs.height();
                addQuad(quads, 100 + g.x, 100 + g.y, g.width, g.height, {255, 255, 255, 255}, u0,
                        v0, u1, v1);
            }
            backend_.drawQuads(atlas, kAlpha, quads.data(), quads.size() / 4);
        },
        {0, 0, 0, 255});
    // The window is 540 × 960, so a point is a pixel and the text box can be walked pixel by pixel
    // from (100, 100).
    int lit = 0;
    int total = 0;
    for (int y = 100; y < 100 + static_cast<int>(text.height()); ++y) {
        for (int x = 100; x < 100 + static_cast<int>(text.width()); ++x) {
            const auto px = at(shot, x, y);
            lit += px[0] > 128 && px[1] > 128 && px[2] > 128 ? 1 : 0;  // white ink
            ++total;
        }
    }
    // Two heavy capitals ink a good share of their box, but far from all of it; nothing is
    // drawn outside it.
    EXPECT_GT(lit, total / 8);
    EXPECT_LT(lit, total * 3 / 4);
    EXPECT_EQ(at(shot, 95, 95)[0], 0);
    EXPECT_EQ(at(shot, 100 + static_cast<int>(text.width()) + 5, 130)[0], 0);
}

// Grey level and alpha in every pixel; red, green and blue equal.
Image greyImage(int width, int height, int seed) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            // Neighbouring texels get clearly different values, so a shifted, swapped or wrongly
            // filtered texture shows up. With seed 1, texel (0, 0) has grey 1 and alpha 3, and (1,
            // 0) has grey 68 and alpha 34. Another seed gives another picture of the same size.
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>((x * 67 + y * 29 + seed) % 256);
            p[3] = static_cast<std::uint8_t>((x * 31 + y * 97 + seed * 3) % 256);
        }
    }
    return image;
}

// Two quads of the same size side by side match pixel for pixel.
void expectSameHalves(const Image& shot, int leftX, int rightX, int y, int width, int height) {
    // Stops at the first differing pixel, so a mismatch gives one message instead of thousands.
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            ASSERT_EQ(at(shot, leftX + dx, y + dy), at(shot, rightX + dx, y + dy))
                << "at " << dx << ", " << dy;
        }
    }
}

// Stored as two bytes a pixel, a grey texture draws exactly what the RGBA image it came from
// draws, linear filtering between its texels included.
TEST_F(GlBackendTest, GreyTexturesDrawExactlyAsTheirRgbaImage) {
    open(540, 960);
    const Image image = greyImage(6, 4, 1);
    ASSERT_TRUE(image.isGrey());
    const TextureId rgba = backend_.createTexture(image);
    const TextureId grey = backend_.createBlankTexture(6, 4, TextureFormat::GREY_ALPHA);
    backend_.updateGreyTextureRegion(grey, 0, 0, 6, 4, image.greyAlpha().data());
    const Image shot = frame([&] {
        // Both quads have the same size and start on whole pixels, so each pair of compared pixels
        // samples its texture at the same place. Each texel is stretched over 25 pixels, which
        // makes most of them filtered blends.
        std::vector<Vertex> left, right;
        addQuad(left, 50, 100, 150, 100, {255, 255, 255, 255});
        addQuad(right, 250, 100, 150, 100, {255, 255, 255, 255});
        backend_.drawQuads(rgba, kAlpha, left.data(), 1);
        backend_.drawQuads(grey, kAlpha, right.data(), 1);
    });
    expectSameHalves(shot, 50, 250, 100, 150, 100);
    // Two empty halves would match as well; two differing pixels within the left quad rule that
    // out.
    EXPECT_NE(at(shot, 60, 110), at(shot, 190, 190)) << "the image itself is drawn";
}

// A grey image given back by its page and drawn again after another took its place draws
// the same pixels; so does a colour image beside it.
TEST_F(GlBackendTest, ImagesDroppedFromTheirPagesDrawTheSameWhenTheyComeBack) {
    open(540, 960);
    RenderContext context(backend_);
    const auto texture = [](const std::string& name, const Image& image) {
        // The new object starts with a reference of its own and the handle takes another;
        // release() gives up the first, leaving the handle as owner. The encoded PNG is what the
        // pixels can be restored from once the renderer's copy is gone.
        Retained<Texture> made(new Texture(name, image.width(), image.height()));
        made->release();
        made->setEncoded(image.encodePng());
        return made;
    };
    Image colour(6, 4);
    colour.fill(200, 40, 90, 255);
    Retained<Texture> letter = texture("letter.png", greyImage(6, 4, 1));
    Retained<Texture> patch = texture("patch.png", colour);
    Retained<Texture> other = texture("other.png", greyImage(6, 4, 7));
    const auto draw = [&](Texture* shown) {
        const Image shot = frame([&] {
            const Color4B white{255, 255, 255, 255};
            context.drawImage(shown, kAlpha, Affine::identity(), Rect(50, 100, 150, 100),
                              Rect(0, 0, 6, 4), white);
            context.drawImage(patch.get(), kAlpha, Affine::identity(), Rect(250, 100, 150, 100),
                              Rect(0, 0, 6, 4), white);
        });
        context.endFrame();
        return shot;
    };
    const Image first = draw(letter.get());
    // Two more frames pass without either image being drawn, so releaseUnused(1) finds them idle
    // for longer than it allows. A rendererHandle() of 0 then confirms that the renderer's copy is
    // gone, without which the redraw below would prove nothing.
    context.endFrame();
    context.endFrame();
    context.releaseUnused(1);
    ASSERT_EQ(letter->rendererHandle(), 0u) << "dropped";
    ASSERT_EQ(patch->rendererHandle(), 0u) << "dropped";
    draw(other.get());  // takes the place the letter gave back
    const Image again = draw(letter.get());
    // The steps of 7 and 5 keep the comparison short, yet still cross both images and the gap
    // between them.
    for (int y = 100; y < 200; y += 7) {
        for (int x = 50; x < 400; x += 5) {
            ASSERT_EQ(at(again, x, y), at(first, x, y)) << "at " << x << ", " << y;
        }
    }
    EXPECT_EQ(at(again, 300, 150), (Rgba{200, 40, 90, 255}));
}

// Shader objects left attached stay alive inside the program, with their compiled form.
TEST_F(GlBackendTest, ProgramsKeepNoShaderObjectsAndTheCompilerStillBuildsAnother) {
    open(540, 960);
    // Asks for the program bound at the moment, so it relies on init() leaving its own in use.
    // Starting at -1 keeps a query that fails, and so writes nothing, from passing as 0.
    const auto attachedShaders = [] {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        GLint attached = -1;
        glGetProgramiv(static_cast<GLuint>(program), GL_ATTACHED_SHADERS, &attached);
        return attached;
    };
    EXPECT_EQ(attachedShaders(), 0);
    {
        // Built after the compiler was released by the first.
        GlBackend another;
        ASSERT_TRUE(another.init());
        EXPECT_EQ(attachedShaders(), 0);
    }
    const TextureId red = solidTexture(2, 2, {255, 0, 0, 255});
    // The second backend has been destroyed by now; the first must still draw correctly in the
    // context they shared.
    const Image shot = frame([&] {
        std::vector<Vertex> quad;
        addQuad(quad, 10, 10, 30, 30, {255, 255, 255, 255});
        backend_.drawQuads(red, kAlpha, quad.data(), 1);
    });
    EXPECT_EQ(at(shot, 20, 20), (Rgba{255, 0, 0, 255}));
}

TEST_F(GlBackendTest, PendingGlErrorsAreLogged) {
    open(540, 960);
    std::vector<std::string> lines;
    // The sink refers to the local `lines`, so it is removed before the ASSERT, which could leave
    // the function early and let a later message reach a vector that no longer exists.
    Diag::setSink([&](int, const std::string& line) { lines.push_back(line); });
    glEnable(0xFFFF);  // not a capability: GL_INVALID_ENUM
    backend_.checkErrors("Probe.cpp", "probe", 7);
    Diag::setSink(nullptr);
    // Exactly one line: opening the window and starting the backend must not have left errors of
    // their own pending.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "OpenGL error 0x0500 in Probe.cpp probe 7");
}

TEST_F(GlBackendTest, ScreenshotFileHoldsTheFramePixels) {
    open(540, 960);
    const Image shot = frame([&] {
        std::vector<Vertex> quad;
        addQuad(quad, 10, 10, 30, 30, {0, 128, 255, 255});
        backend_.drawQuads(0, kAlpha, quad.data(), 1);
    });
    const std::string path =
        (std::filesystem::temp_directory_path() / "wordloom-gl-shot/frame.png").string();
    // The folder in this path is not created here, so writePng() has to make it.
    ASSERT_TRUE(shot.writePng(path));
    std::vector<std::uint8_t> bytes;
    {
        // The inner block closes the file before its folder is removed at the end.
        Image decoded;
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_TRUE(decoded.decodePng(bytes));
        EXPECT_EQ(decoded.width(), 540);
        EXPECT_EQ(decoded.height(), 960);
        // The quad sits near the bottom left corner, so a picture saved upside down would show the
        // background here.
        EXPECT_EQ(at(decoded, 20, 20), (Rgba{0, 128, 255, 255}));
        EXPECT_EQ(at(decoded, 50, 50), (Rgba{40, 40, 40, 255}));
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

}  // namespace
}  // namespace eg
