#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Viewport.h"

namespace eg {

class Emitter;
class MaskNode;
class Node;
class SliceImage;
class TextNode;

// Draws a scene tree through a backend, once per frame: children with a negative z-order
// under their parent, the rest above it, siblings in z-order then insertion order; invisible
// subtrees are skipped. Mask nodes clip their children by stencil, nodes with a clip rectangle
// (scroll views) by scissor. Each node kind turns into the backend's primitives here, so the nodes
// themselves stay free of drawing code and run headless.
class SceneRenderer {
public:
    explicit SceneRenderer(RenderBackend& backend);

    // Gives labels their real measured size (glyph metrics from the fonts), with or without
    // a display.
    static void installTextMeasurer();

    void render(Node& scene, const Viewport& viewport);
    void setClearColor(Color4B color) { clear_ = color; }

    RenderContext& context() { return context_; }
    RenderBackend& backend() { return context_.backend(); }

private:
    struct CachedText {
        TextLayout layout;
        std::uint64_t lastFrame = 0;
    };

    enum class Clip { NONE, STENCIL, SCISSOR };

    void visit(Node& node, const Affine& parentToWorld);
    Clip beginClip(Node& node, const Affine& toWorld);
    void endClip(Clip clip);
    void pushMask(MaskNode& mask, const Affine& toWorld);
    void drawSlices(SliceImage& slices, const Affine& toWorld);
    void drawParticles(Emitter& emitter, const Affine& toWorld);
    void drawChildren(Node& node, const Affine& toWorld, bool below);
    void drawNode(Node& node, const Affine& toWorld);
    void drawText(TextNode& label, const Affine& toWorld);
    const TextLayout* layoutFor(const TextNode& label);
    void forgetOldLayouts();

    RenderContext context_;
    Color4B clear_{0, 0, 0, 255};
    std::unordered_map<std::string, CachedText> layouts_;
    std::uint64_t frame_ = 0;
    float rasterScale_ = 1;
    std::vector<Vertex> quads_;
    std::vector<Vec2> particleCentres_;
};

}  // namespace eg
