#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/BlendFunc.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TexturePages.h"
#include "engine/render/Vertex.h"

namespace eg {

class GlyphAtlas;
class Texture;

// What a node sees while it draws: the backend plus the textures already uploaded to it.
// Custom-draw nodes (the game's link line) issue their own geometry here in node space; the
// context places it with the node's transform and counts it in the frame's statistics.
class RenderContext {
public:
    explicit RenderContext(RenderBackend& backend);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    RenderBackend& backend() { return backend_; }

    // Where `texture` lives in the backend (small images share pages), decoded and uploaded
    // on first use (a backend that takes no pixels gets only the room, by the image's size);
    // false when there is no texture or its image cannot be decoded (logged once).
    bool textureRegion(Texture* texture, TexturePages::Region& region);
    // The glyph atlas as a texture, uploaded again whenever glyphs were added.
    TextureId atlasTexture(const GlyphAtlas& atlas);

    // One quad over `local` (node space), showing `source` of the texture (pixels from the
    // image's top-left corner), tinted by `color`.
    void drawImage(Texture* texture, BlendFunc blend, const Affine& nodeToWorld, Rect local,
                   Rect source, Color4B color, bool flipX = false, bool flipY = false);
    // The quad `drawImage` would draw, written to `out` instead; false when the texture
    // cannot be shown.
    bool imageQuad(Texture* texture, const Affine& nodeToWorld, Rect local, Rect source,
                   Color4B color, bool flipX, bool flipY, Vertex* out, TextureId& id);
    // A plain colour quad over `local`.
    void drawColor(BlendFunc blend, const Affine& nodeToWorld, Rect local, Color4B color);
    // One triangle strip given in node space.
    void drawTriangleStrip(Texture* texture, BlendFunc blend, const Affine& nodeToWorld,
                           const Vertex* vertices, std::size_t count);

    // Counters of the frame drawn so far.
    RenderStats stats() const { return backend_.currentStats(); }
    void checkErrors(const char* file, const char* function, int line) {
        backend_.checkErrors(file, function, line);
    }

    // Images are decoded with straight alpha and vertex colours are never premultiplied, so
    // the premultiplied-alpha blend that content names for normal drawing is drawn as the
    // straight-alpha blend, which looks the same; every other blend passes unchanged.
    static BlendFunc forStraightAlpha(BlendFunc blend);
    // Writes the four corners of `local` placed by `nodeToWorld`, in the backend's order.
    static void placeQuad(const Affine& nodeToWorld, Rect local, Vertex* out);
    // Gives a placed quad one colour and the texture rectangle [u0, u1] × [vTop, vBottom].
    static void paintQuad(Color4B color, float u0, float u1, float vTop, float vBottom,
                          Vertex* out);
    // Counts a finished frame: what `releaseUnused` measures idleness in.
    void endFrame() { ++frame_; }
    // Drops uploads nothing but this context still holds, and those not drawn for
    // `idleFrames` frames (an image of a screen left long ago, a letter of an earlier level):
    // own textures are destroyed, and a shared image gives its place in the page back. One
    // drawn again later is decoded and uploaded again.
    void releaseUnused(std::uint64_t idleFrames);

private:
    struct Upload {
        Retained<Texture> texture;
        TexturePages::Region region;
        bool shared = false;
        std::uint64_t lastDrawn = 0;  // the frame that last asked for it
    };

    bool decodeAndUpload(const Texture& texture, Upload& out);
    void drop(Upload& upload);
    void reserveRoom(const Texture& texture, Upload& out);

    RenderBackend& backend_;
    TexturePages pages_;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::unordered_map<const Texture*, Retained<Texture>> failed_;
    TextureId atlas_ = 0;
    std::uint64_t atlasRevision_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<Vertex> scratch_;
};

}  // namespace eg
