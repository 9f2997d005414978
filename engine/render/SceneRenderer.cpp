/*
 * Walks a node tree once per frame and turns its visible nodes into quads for the backend.
 * `render` sets the frame's state and starts `visit`, which carries the transform down the tree:
 * it opens the node's clip, draws the children below, the node itself and the children above, then
 * closes the clip. Textures are resolved through the shared context. `quads_` is one scratch
 * buffer that masks and batches refill and hand to the backend before returning, so its contents
 * mean nothing after that call. Text layouts are cached between frames and dropped once idle.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/effects/CustomDrawNode.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/MaskNode.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SliceImage.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"
#include "engine/render/Fonts.h"

namespace eg {

namespace {

// A layout unused this many frames is forgotten.
constexpr std::uint64_t kLayoutLifetime = 120;
// Glyphs are rasterised between these many frame pixels per design point.
constexpr float kSmallestRasterScale = 0.5f;
constexpr float kLargestRasterScale = 4.0f;
// Uploads only the renderer still holds, or not drawn for as long, are dropped this often.
constexpr std::uint64_t kTexturePurgeInterval = 600;

// Red, green and blue are not multiplied by the opacity: vertex colours carry straight alpha, and
// the blend does the multiplying.
Color4B tint(const Node& node) {
    const Color3B color = node.displayedColor();
    return {color.r, color.g, color.b, node.displayedOpacity()};
}

// `rasterScale` keeps its default of 1 here. `layoutFor` replaces it with the frame's scale, while
// the measurer leaves it alone and so measures in design points.
TextLayout::Style styleOf(const TextNode& label) {
    TextLayout::Style style;
    style.font = label.font();
    style.size = label.shownFontSize();
    style.width = label.dimensions().width;
    style.height = label.dimensions().height;
    switch (label.hAlign()) {
        case TextNode::HAlign::Left:
            style.hAlign = TextLayout::HAlign::LEFT;
            break;
        case TextNode::HAlign::Center:
            style.hAlign = TextLayout::HAlign::CENTER;
            break;
        case TextNode::HAlign::Right:
            style.hAlign = TextLayout::HAlign::RIGHT;
            break;
    }
    switch (label.vAlign()) {
        case TextNode::VAlign::Top:
            style.vAlign = TextLayout::VAlign::TOP;
            break;
        case TextNode::VAlign::Center:
            style.vAlign = TextLayout::VAlign::CENTER;
            break;
        case TextNode::VAlign::Bottom:
            style.vAlign = TextLayout::VAlign::BOTTOM;
            break;
    }
    return style;
}

// Every style field that `styleOf` and `layoutFor` set is part of the key; one left out would let
// labels that differ only in it share a layout. The separators keep neighbouring fields apart:
// without them text "ab" in font "c" and text "a" in font "bc" would give the same key.
std::string layoutKey(const TextNode& label, const TextLayout::Style& style) {
    std::string key = label.text();
    key += '\x1f';
    key += style.font;
    key += '\x1f';
    key += std::to_string(style.size) + ',' + std::to_string(style.width) + ',' +
           std::to_string(style.height) + ',' + std::to_string(static_cast<int>(style.hAlign)) +
           ',' + std::to_string(static_cast<int>(style.vAlign)) + ',' +
           std::to_string(style.rasterScale);
    return key;
}

}  // namespace

// The context keeps a reference to the backend, so the backend has to outlive the renderer.
SceneRenderer::SceneRenderer(RenderBackend& backend) : context_(backend) {}

void SceneRenderer::installTextMeasurer() {
    // The text's own size: wrapped at a fixed width, but as tall as its lines, so a label can
    // tell whether its text fits its dimensions.
    TextNode::setMeasurer([](const TextNode& label) {
        TextLayout::Style style = styleOf(label);
        style.height = 0;
        FontFace* face = Fonts::instance().face(style.font);
        // Without a face there are no metrics to measure with, so the label falls back on its own
        // estimate and still gets a size.
        if (face == nullptr) {
            return TextNode::estimate(label);
        }
        TextLayout layout;
        layout.measure(label.text(), style, *face);
        return Size{layout.width(), layout.height()};
    });
}

// The raster scale has to be set before the walk, because text layouts are keyed by it. A viewport
// scale of 1.3 gives round(5.2) / 4 = 1.25; 0.3 gives 0.25, which the clamp raises to 0.5.
void SceneRenderer::render(Node& scene, const Viewport& viewport) {
    ++frame_;
    // Quarter steps keep a window being resized from filling the atlas with every size.
    rasterScale_ =
        std::clamp(std::round(viewport.scale() * 4) / 4, kSmallestRasterScale, kLargestRasterScale);
    // Only the colour fields matter here: the backend takes its clear colour in the form of a
    // vertex.
    Vertex clear;
    clear.r = clear_.r;
    clear.g = clear_.g;
    clear.b = clear_.b;
    clear.a = clear_.a;
    backend().beginFrame(viewport, clear);
    visit(scene, Affine::identity());
    backend().endFrame();
    // Cleanup waits until the walk is over: layouts drawn in this frame are stamped with its
    // number by then, and no pointer from `layoutFor` is still in use.
    forgetOldLayouts();
    context_.endFrame();
    if (frame_ % kTexturePurgeInterval == 0) {
        context_.releaseUnused(kTexturePurgeInterval);
    }
}

// The hidden-node return comes before any clip is pushed, so pushes and pops stay paired. The clip
// is open around the node's own drawing as well as both groups of children, and nested clips close
// in reverse order.
void SceneRenderer::visit(Node& node, const Affine& parentToWorld) {
    if (!node.isVisible()) {
        return;
    }
    // A label laid out under an older text scale takes the current one before it is placed.
    if (auto* label = dynamic_cast<TextNode*>(&node)) {
        label->refreshTextScale();
    }
    const Affine toWorld = parentToWorld * node.nodeToParent();
    const Clip clip = beginClip(node, toWorld);
    drawChildren(node, toWorld, true);
    drawNode(node, toWorld);
    drawChildren(node, toWorld, false);
    endClip(clip);
}

SceneRenderer::Clip SceneRenderer::beginClip(Node& node, const Affine& toWorld) {
    // The mask test comes first, so a mask node that also has a clip rectangle is clipped by its
    // stencil alone.
    if (auto* mask = dynamic_cast<MaskNode*>(&node)) {
        pushMask(*mask, toWorld);
        return Clip::STENCIL;
    }
    if (const std::optional<Rect> rect = node.clipRect()) {
        // The rectangle's bounds in world space (clipping nodes are never rotated).
        const Vec2 a = toWorld.apply(rect->origin);
        // A negative scale can swap the two corners, hence the minimum and the absolute
        // difference: corners at x = 50 and x = 20 give a scissor starting at 20 and 30 wide.
        const Vec2 b =
            toWorld.apply({rect->origin.x + rect->size.width, rect->origin.y + rect->size.height});
        backend().pushScissor(
            {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
        return Clip::SCISSOR;
    }
    return Clip::NONE;
}

void SceneRenderer::endClip(Clip clip) {
    if (clip == Clip::STENCIL) {
        backend().popStencil();
    } else if (clip == Clip::SCISSOR) {
        backend().popScissor();
    }
}

// The stencil is drawn in the mask node's space. An image stencil masks by its texture (and
// the alpha threshold), a nine-slice one by its patches, anything else by its content box; a
// hidden stencil masks everything away.
void SceneRenderer::pushMask(MaskNode& mask, const Affine& toWorld) {
    // An empty list is a valid result: with no stencil, a hidden one or an image that cannot be
    // shown, zero quads are pushed. The push still has to happen, since `endClip` pops a stencil
    // for every mask node.
    quads_.clear();
    TextureId texture = 0;
    Node* stencil = mask.stencil();
    if (stencil != nullptr && stencil->isVisible()) {
        const Affine stencilToWorld = toWorld * stencil->nodeToParent();
        const Rect box{{0, 0}, stencil->contentSize()};
        const Color4B white{255, 255, 255, 255};
        Vertex quad[4];
        if (auto* image = dynamic_cast<ImageNode*>(stencil)) {
            if (context_.imageQuad(image->texture(), stencilToWorld, box, image->textureRect(),
                                   white, image->flipX(), image->flipY(), quad, texture)) {
                quads_.insert(quads_.end(), quad, quad + 4);
            }
        } else if (auto* slices = dynamic_cast<SliceImage*>(stencil)) {
            for (const SliceImage::Patch& patch : slices->patches()) {
                if (context_.imageQuad(slices->texture(), stencilToWorld, patch.target,
                                       patch.source, white, false, false, quad, texture)) {
                    quads_.insert(quads_.end(), quad, quad + 4);
                }
            }
        } else {
            // The content box has no image, so `texture` stays 0 and the quad's shape alone makes
            // the mask.
            RenderContext::placeQuad(stencilToWorld, box, quad);
            quads_.insert(quads_.end(), quad, quad + 4);
        }
    }
    backend().pushStencil(texture, quads_.data(), quads_.size() / 4, mask.alphaThreshold());
}

// All patches come from one texture, which is what lets them go out in a single draw call. A patch
// whose quad cannot be made is left out, and the count passed on follows from what was collected.
void SceneRenderer::drawSlices(SliceImage& slices, const Affine& toWorld) {
    quads_.clear();
    TextureId texture = 0;
    const Color4B color = tint(slices);
    Vertex quad[4];
    for (const SliceImage::Patch& patch : slices.patches()) {
        if (context_.imageQuad(slices.texture(), toWorld, patch.target, patch.source, color, false,
                               false, quad, texture)) {
            quads_.insert(quads_.end(), quad, quad + 4);
        }
    }
    backend().drawQuads(texture, RenderContext::forStraightAlpha(slices.blend()), quads_.data(),
                        quads_.size() / 4);
}

// Each particle is a square of its size around its centre, turned by its rotation (degrees,
// clockwise), in its own colour under the system's opacity.
void SceneRenderer::drawParticles(Emitter& emitter, const Affine& toWorld) {
    TexturePages::Region region;
    // An emitter without a texture goes on with the region as constructed; one whose texture
    // cannot be shown draws nothing.
    if (emitter.texture() != nullptr && !context_.textureRegion(emitter.texture(), region)) {
        return;
    }
    // Centres and particles are matched by index, so the particle list must not change between
    // this call and the end of the loop.
    emitter.localPositions(particleCentres_);
    quads_.resize(particleCentres_.size() * 4);
    const float opacity = emitter.displayedOpacity() / 255.0f;
    Vertex* out = quads_.data();
    for (std::size_t i = 0; i < particleCentres_.size(); ++i) {
        const Emitter::Particle& p = emitter.particles()[i];
        // A negative size counts as zero, which shrinks the particle to a point instead of turning
        // its square inside out.
        const float half = std::max(p.size, 0.0f) / 2;
        // The sign is flipped because the sine and cosine below turn counter-clockwise with y up.
        // For size 10 and rotation 90, c is 0 and s is -5, so the bottom-left corner lands at (-5,
        // +5) from the centre: a clockwise quarter turn.
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians) * half;
        const float s = std::sin(radians) * half;
        const Vec2 centre = particleCentres_[i];
        // Corner order is bottom-left, bottom-right, top-left, top-right before rotation; `us` and
        // `vs` below follow the same order.
        const Vec2 corners[4] = {{centre.x - c + s, centre.y - s - c},
                                 {centre.x + c + s, centre.y + s - c},
                                 {centre.x - c - s, centre.y - s + c},
                                 {centre.x + c - s, centre.y + s + c}};
        // Clamping comes before the conversion, so a colour above 1 stops at 255 instead of
        // wrapping around in eight bits; 0.5 becomes 128.
        auto channel = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        // The two bottom corners take `v1` and the two top ones `v0`, because image rows run
        // downwards while node space has y up.
        const float vs[4] = {region.v1, region.v1, region.v0, region.v0};
        const float us[4] = {region.u0, region.u1, region.u0, region.u1};
        for (int k = 0; k < 4; ++k) {
            const Vec2 world = toWorld.apply(corners[k]);
            out[k] = {world.x,
                      world.y,
                      channel(p.color.r),
                      channel(p.color.g),
                      channel(p.color.b),
                      channel(p.color.a * opacity),
                      us[k],
                      vs[k]};
        }
        out += 4;
    }
    backend().drawQuads(region.texture, RenderContext::forStraightAlpha(emitter.blend()),
                        quads_.data(), particleCentres_.size());
}

// Called twice per node, with `below` true and then false, so each child falls in exactly one
// pass: z-order -1 goes under the parent, 0 and up go over it. Nothing is sorted here; siblings
// are drawn in the order `children()` gives.
void SceneRenderer::drawChildren(Node& node, const Affine& toWorld, bool below) {
    for (Node* child : node.children()) {
        if ((child->localZOrder() < 0) == below) {
            visit(*child, toWorld);
        }
    }
}

// The first matching cast decides, so a kind derived from another one listed here has to be tested
// before its base. A node that matches none draws nothing itself, though its children are still
// visited.
void SceneRenderer::drawNode(Node& node, const Affine& toWorld) {
    const Rect box{{0, 0}, node.contentSize()};
    if (auto* image = dynamic_cast<ImageNode*>(&node)) {
        context_.drawImage(image->texture(), image->blend(), toWorld, box, image->textureRect(),
                           tint(node), image->flipX(), image->flipY());
    } else if (auto* layer = dynamic_cast<SolidLayer*>(&node)) {
        context_.drawColor(layer->blend(), toWorld, box, tint(node));
    } else if (auto* label = dynamic_cast<TextNode*>(&node)) {
        drawText(*label, toWorld);
    } else if (auto* slices = dynamic_cast<SliceImage*>(&node)) {
        drawSlices(*slices, toWorld);
    } else if (auto* emitter = dynamic_cast<Emitter*>(&node)) {
        drawParticles(*emitter, toWorld);
    } else if (auto* custom = dynamic_cast<CustomDrawNode*>(&node)) {
        custom->draw(context_, toWorld);
    }
}

void SceneRenderer::drawText(TextNode& label, const Affine& toWorld) {
    // The layout has to come before the atlas texture: laying out may add glyphs to the atlas, and
    // `atlasTexture` then uploads it again with them included.
    const TextLayout* layout = layoutFor(label);
    if (layout == nullptr || layout->glyphs().empty()) {
        return;
    }
    GlyphAtlas& atlas = Fonts::instance().atlas();
    const TextureId texture = context_.atlasTexture(atlas);
    const float atlasWidth = static_cast<float>(atlas.width());
    const float atlasHeight = static_cast<float>(atlas.height());
    // Colour is applied on every draw and is no part of the cached layout, so fading or
    // recolouring a label needs no new one.
    const Color4B color = tint(label);
    quads_.resize(layout->glyphs().size() * 4);
    Vertex* out = quads_.data();
    for (const TextLayout::GlyphBox& glyph : layout->glyphs()) {
        RenderContext::placeQuad(toWorld, {glyph.x, glyph.y, glyph.width, glyph.height}, out);
        // Atlas pixels become fractions of the atlas size: in an atlas 1024 wide, a glyph at x =
        // 256 that is 64 wide spans 0.25 to 0.3125.
        const float u0 = glyph.atlasX / atlasWidth;
        const float u1 = static_cast<float>(glyph.atlasX + glyph.atlasWidth) / atlasWidth;
        const float vTop = glyph.atlasY / atlasHeight;
        const float vBottom = static_cast<float>(glyph.atlasY + glyph.atlasHeight) / atlasHeight;
        RenderContext::paintQuad(color, u0, u1, vTop, vBottom, out);
        out += 4;
    }
    backend().drawQuads(texture, BlendFunc{BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA},
                        quads_.data(), layout->glyphs().size());
}

// The returned pointer refers into `layouts_`. Adding other entries leaves it valid, since an
// unordered map does not move its elements, but erasing its entry would not.
const TextLayout* SceneRenderer::layoutFor(const TextNode& label) {
    if (label.text().empty()) {
        return nullptr;
    }
    TextLayout::Style style = styleOf(label);
    style.rasterScale = rasterScale_;
    const std::string key = layoutKey(label, style);
    auto found = layouts_.find(key);
    if (found == layouts_.end()) {
        FontFace* face = Fonts::instance().face(style.font);
        // Returning before the insertion keeps an empty layout out of the cache, so the face is
        // looked up again on the next draw.
        if (face == nullptr) {
            return nullptr;
        }
        found = layouts_.emplace(key, CachedText{}).first;
        found->second.layout.layout(label.text(), style, *face, Fonts::instance().atlas());
    }
    found->second.lastFrame = frame_;
    return &found->second.layout;
}

// A sweep runs every 120 frames, so an entry lives 121 to 240 frames past its last use: last drawn
// at frame 119, it goes at 240; last drawn at 120, it is exactly 120 old then and stays until 360.
void SceneRenderer::forgetOldLayouts() {
    if (frame_ % kLayoutLifetime != 0) {
        return;
    }
    std::erase_if(layouts_, [this](const auto& entry) {
        return frame_ - entry.second.lastFrame > kLayoutLifetime;
    });
}

}  // namespace eg
