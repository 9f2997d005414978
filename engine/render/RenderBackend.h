#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/BlendFunc.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Vertex.h"
#include "engine/render/Viewport.h"

namespace eg {

class Image;

// A texture living in a backend; 0 means "no texture" and draws plain vertex colour.
using TextureId = std::uint32_t;

// How a texture stores its pixels. A grey one keeps two bytes a pixel (grey level and alpha)
// and draws exactly as the RGBA image it came from, whose red, green and blue were equal.
enum class TextureFormat { RGBA, GREY_ALPHA };

// A rectangle in design points, for scissor clipping.
struct ClipRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// What the scene draws through. Every node kind becomes textured quads (sprites, nine-slice
// patches, glyphs, particles, colour layers), a triangle strip (the custom-draw hook), or a
// clip (stencil masks, scissor rectangles). Vertices arrive in design points, already placed
// by their node's world transform. The OpenGL backend draws them; the null backend only counts
// and records them, so the whole engine runs without a display.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Starts a frame: clears the whole frame (bars included) to black and the design area to
    // `clear`, and maps design points through `viewport`.
    virtual void beginFrame(const Viewport& viewport, const Vertex& clear) = 0;
    // Finishes the frame's drawing; the statistics of this frame become `stats()`.
    virtual void endFrame() = 0;

    virtual TextureId createTexture(const Image& image) = 0;
    // A texture of that size whose pixels are all written later (by region), so none are
    // sent now.
    virtual TextureId createBlankTexture(int width, int height, TextureFormat format) = 0;
    // Replaces the pixels (and possibly the size) of an existing texture.
    virtual void updateTexture(TextureId id, const Image& image) = 0;
    // Replaces the pixels of a rectangle of an existing texture, `x` and `y` from its top-left.
    virtual void updateTextureRegion(TextureId id, int x, int y, const Image& image) = 0;
    // The same for a grey texture: `greyAlpha` holds two bytes a pixel (`Image::greyAlpha`).
    virtual void updateGreyTextureRegion(TextureId id, int x, int y, int width, int height,
                                         const std::uint8_t* greyAlpha) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    // A single-channel texture of `width` × `height` coverage bytes (rows from the top) that
    // draws as white with the coverage as its alpha: glyphs, in a quarter of the memory an
    // RGBA image takes.
    virtual TextureId createCoverageTexture(int width, int height,
                                            const std::uint8_t* coverage) = 0;
    // Replaces the coverage (and possibly the size) of a coverage texture.
    virtual void updateCoverageTexture(TextureId id, int width, int height,
                                       const std::uint8_t* coverage) = 0;

    // Quads of four vertices each, in the order bottom-left, bottom-right, top-left, top-right.
    virtual void drawQuads(TextureId texture, BlendFunc blend, const Vertex* vertices,
                           std::size_t quadCount) = 0;
    // One triangle strip of `count` vertices.
    virtual void drawTriangleStrip(TextureId texture, BlendFunc blend, const Vertex* vertices,
                                   std::size_t count) = 0;

    // Limits later drawing to where the mask quads cover. With an alpha threshold below 1
    // only the mask's texels whose alpha exceeds it count; at 1 or above the whole quads do.
    // Masks nest; each push is undone by one pop.
    virtual void pushStencil(TextureId texture, const Vertex* vertices, std::size_t quadCount,
                             float alphaThreshold) = 0;
    virtual void popStencil() = 0;
    // Limits later drawing to a rectangle (intersected with the enclosing one).
    virtual void pushScissor(const ClipRect& rect) = 0;
    virtual void popScissor() = 0;

    // Counters of the last finished frame, and of the frame being drawn.
    virtual RenderStats stats() const = 0;
    virtual RenderStats currentStats() const = 0;
    // Logs every pending graphics error with the place that asked.
    virtual void checkErrors(const char* file, const char* function, int line) = 0;
    // The frame just finished (call after `endFrame`, before the window presents it), whole
    // with its bars, rows from the top; false when the backend holds no pixels.
    virtual bool readPixels(Image& out) = 0;
    // Whether the backend takes texture pixels. One that does not (a null backend that only
    // counts) is given textures without them, so images are never decoded for it.
    virtual bool drawsPixels() const { return true; }
};

}  // namespace eg
