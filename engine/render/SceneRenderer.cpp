#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/effects/CustomDrawNode.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"
#include "engine/render/Fonts.h"

namespace eg {

namespace {

// A layout unused this many frames is forgotten.
constexpr std::uint64_t kLayoutLifetime = 120;
// Uploads only the renderer still holds are dropped this often.
constexpr std::uint64_t kTexturePurgeInterval = 600;

Color4B tint(const Node& node) {
    const Color3B color = node.displayedColor();
    return {color.r, color.g, color.b, node.displayedOpacity()};
}

TextLayout::Style styleOf(const TextNode& label) {
    TextLayout::Style style;
    style.font = label.font();
    style.size = label.fontSize();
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

std::string layoutKey(const TextNode& label, const TextLayout::Style& style) {
    std::string key = label.text();
    key += '\x1f';
    key += style.font;
    key += '\x1f';
    key += std::to_string(style.size) + ',' + std::to_string(style.width) + ',' +
           std::to_string(style.height) + ',' + std::to_string(static_cast<int>(style.hAlign)) +
           ',' + std::to_string(static_cast<int>(style.vAlign));
    return key;
}

}  // namespace

SceneRenderer::SceneRenderer(RenderBackend& backend) : context_(backend) {}

void SceneRenderer::installTextMeasurer() {
    TextNode::setMeasurer([](const TextNode& label) {
        const TextLayout::Style style = styleOf(label);
        FontFace* face = Fonts::instance().face(style.font);
        if (face == nullptr) {
            return TextNode::estimate(label);
        }
        TextLayout layout;
        layout.layout(label.text(), style, *face, Fonts::instance().atlas());
        return Size{layout.width(), layout.height()};
    });
}

void SceneRenderer::render(Node& scene, const Viewport& viewport) {
    ++frame_;
    Vertex clear;
    clear.r = clear_.r;
    clear.g = clear_.g;
    clear.b = clear_.b;
    clear.a = clear_.a;
    backend().beginFrame(viewport, clear);
    visit(scene, Affine::identity());
    backend().endFrame();
    forgetOldLayouts();
    if (frame_ % kTexturePurgeInterval == 0) {
        context_.releaseUnused();
    }
}

void SceneRenderer::visit(Node& node, const Affine& parentToWorld) {
    if (!node.isVisible()) {
        return;
    }
    const Affine toWorld = parentToWorld * node.nodeToParent();
    drawChildren(node, toWorld, true);
    drawNode(node, toWorld);
    drawChildren(node, toWorld, false);
}

void SceneRenderer::drawChildren(Node& node, const Affine& toWorld, bool below) {
    for (Node* child : node.children()) {
        if ((child->localZOrder() < 0) == below) {
            visit(*child, toWorld);
        }
    }
}

void SceneRenderer::drawNode(Node& node, const Affine& toWorld) {
    const Rect box{{0, 0}, node.contentSize()};
    if (auto* image = dynamic_cast<ImageNode*>(&node)) {
        context_.drawImage(image->texture(), image->blend(), toWorld, box, image->textureRect(),
                           tint(node), image->flipX(), image->flipY());
    } else if (auto* layer = dynamic_cast<SolidLayer*>(&node)) {
        context_.drawColor(layer->blend(), toWorld, box, tint(node));
    } else if (auto* label = dynamic_cast<TextNode*>(&node)) {
        drawText(*label, toWorld);
    } else if (auto* custom = dynamic_cast<CustomDrawNode*>(&node)) {
        custom->draw(context_, toWorld);
    }
}

void SceneRenderer::drawText(TextNode& label, const Affine& toWorld) {
    const TextLayout* layout = layoutFor(label);
    if (layout == nullptr || layout->glyphs().empty()) {
        return;
    }
    GlyphAtlas& atlas = Fonts::instance().atlas();
    const TextureId texture = context_.atlasTexture(atlas);
    const float atlasWidth = static_cast<float>(atlas.image().width());
    const float atlasHeight = static_cast<float>(atlas.image().height());
    const Color4B color = tint(label);
    glyphQuads_.resize(layout->glyphs().size() * 4);
    Vertex* out = glyphQuads_.data();
    for (const TextLayout::GlyphBox& glyph : layout->glyphs()) {
        RenderContext::placeQuad(toWorld, {glyph.x, glyph.y, glyph.width, glyph.height}, out);
        const float u0 = glyph.atlasX / atlasWidth;
        const float u1 = (glyph.atlasX + glyph.width) / atlasWidth;
        const float vTop = glyph.atlasY / atlasHeight;
        const float vBottom = (glyph.atlasY + glyph.height) / atlasHeight;
        const float us[4] = {u0, u1, u0, u1};
        const float vs[4] = {vBottom, vBottom, vTop, vTop};
        for (int i = 0; i < 4; ++i) {
            out[i].r = color.r;
            out[i].g = color.g;
            out[i].b = color.b;
            out[i].a = color.a;
            out[i].u = us[i];
            out[i].v = vs[i];
        }
        out += 4;
    }
    backend().drawQuads(texture, BlendFunc{BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA},
                        glyphQuads_.data(), layout->glyphs().size());
}

const TextLayout* SceneRenderer::layoutFor(const TextNode& label) {
    if (label.text().empty()) {
        return nullptr;
    }
    const TextLayout::Style style = styleOf(label);
    const std::string key = layoutKey(label, style);
    auto found = layouts_.find(key);
    if (found == layouts_.end()) {
        FontFace* face = Fonts::instance().face(style.font);
        if (face == nullptr) {
            return nullptr;
        }
        found = layouts_.emplace(key, CachedText{}).first;
        found->second.layout.layout(label.text(), style, *face, Fonts::instance().atlas());
    }
    found->second.lastFrame = frame_;
    return &found->second.layout;
}

void SceneRenderer::forgetOldLayouts() {
    if (frame_ % kLayoutLifetime != 0) {
        return;
    }
    std::erase_if(layouts_, [this](const auto& entry) {
        return frame_ - entry.second.lastFrame > kLayoutLifetime;
    });
}

}  // namespace eg
