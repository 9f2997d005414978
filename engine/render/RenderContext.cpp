/*
 * Turns node-level drawing (images, plain colours, triangle strips) into backend calls with world
 * positions and final texture coordinates. Each draw of an image first resolves its texture to a
 * region, uploading it on first use into a shared page or, failing that, a texture of its own, and
 * stamps it with the current frame. Those stamps later decide which uploads are dropped, and a
 * dropped texture is simply uploaded again when next drawn. The glyph atlas has its own texture,
 * refreshed when its revision changes.
 */
#include "engine/render/RenderContext.h"

#include "engine/core/Diag.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Image.h"
#include "engine/resources/Texture.h"
#include "engine/services/Files.h"

namespace eg {

RenderContext::RenderContext(RenderBackend& backend) : backend_(backend), pages_(backend) {}

RenderContext::~RenderContext() {
    for (auto& [texture, upload] : uploads_) {
        // Only textures created for a single image are destroyed here; a shared region's texture
        // belongs to the pages.
        if (!upload.shared) {
            backend_.destroyTexture(upload.region.texture);
        }
    }
    if (atlas_ != 0) {
        backend_.destroyTexture(atlas_);
    }
}

// Tries the cache, then the list of failures, then a fresh upload. `region` is written only when
// the result is true.
bool RenderContext::textureRegion(Texture* texture, TexturePages::Region& region) {
    if (texture == nullptr) {
        return false;
    }
    if (auto found = uploads_.find(texture); found != uploads_.end()) {
        // The stamp is renewed on every hit, which keeps a texture in use from counting as idle.
        found->second.lastDrawn = frame_;
        region = found->second.region;
        return true;
    }
    if (failed_.count(texture) > 0) {
        return false;
    }
    Upload entry;
    entry.texture = texture;
    entry.lastDrawn = frame_;
    if (!backend_.drawsPixels()) {
        reserveRoom(*texture, entry);
    } else if (!decodeAndUpload(*texture, entry)) {
        // Remembering the failure stops each later draw from decoding the image and logging the
        // error again.
        failed_.emplace(texture, texture);
        return false;
    }
    texture->setRendererHandle(entry.region.texture);
    region = entry.region;
    uploads_.emplace(texture, std::move(entry));
    return true;
}

bool RenderContext::decodeAndUpload(const Texture& texture, Upload& out) {
    Image image;
    // Encoded bytes held by the texture are preferred; the file is read only when there are none.
    const bool decoded = texture.encoded().empty()
                             ? image.decodePng(Files::instance().getDataFromFile(texture.path()))
                             : image.decodePng(texture.encoded());
    if (!decoded) {
        Diag::log(Diag::ERROR, "render: cannot decode image \"%s\"", texture.path().c_str());
        return false;
    }
    out.shared = pages_.place(image, out.region);
    if (!out.shared) {
        // The image gets a texture to itself, so the region spans all of it, from 0 to 1 both
        // ways.
        out.region = {backend_.createTexture(image), 0, 0, 1, 1, {}};
    }
    return true;
}

// The size from the image's header places it; no pixels are read.
void RenderContext::reserveRoom(const Texture& texture, Upload& out) {
    out.shared = pages_.reserve(texture.width(), texture.height(), out.region);
    if (!out.shared) {
        out.region = {backend_.createTexture(Image()), 0, 0, 1, 1, {}};
    }
}

// Call this after fetching the glyphs to be drawn: a glyph added later is not in the texture until
// the next call. One id and one revision are kept, so the same atlas is expected each time.
TextureId RenderContext::atlasTexture(const GlyphAtlas& atlas) {
    if (atlas_ == 0) {
        atlas_ = backend_.createCoverageTexture(atlas.width(), atlas.height(), atlas.coverage());
        atlasRevision_ = atlas.revision();
    } else if (atlas.revision() != atlasRevision_) {
        backend_.updateCoverageTexture(atlas_, atlas.width(), atlas.height(), atlas.coverage());
        atlasRevision_ = atlas.revision();
    }
    return atlas_;
}

// Decoded images carry straight alpha, so a premultiplied blend is replaced by one that multiplies
// the colour by alpha while blending. Other blends pass through unchanged.
BlendFunc RenderContext::forStraightAlpha(BlendFunc blend) {
    if (blend == BlendFunc::premultiplied()) {
        return {BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA};
    }
    return blend;
}

// Writes only the positions, in the corner order `drawQuads` expects: bottom-left, bottom-right,
// top-left, top-right. Colour and texture coordinates are left to the caller.
void RenderContext::placeQuad(const Affine& m, Rect local, Vertex* out) {
    const Vec2 corners[4] = {
        m.apply({local.minX(), local.minY()}), m.apply({local.maxX(), local.minY()}),
        m.apply({local.minX(), local.maxY()}), m.apply({local.maxX(), local.maxY()})};
    for (int i = 0; i < 4; ++i) {
        out[i].x = corners[i].x;
        out[i].y = corners[i].y;
    }
}

void RenderContext::drawImage(Texture* texture, BlendFunc blend, const Affine& nodeToWorld,
                              Rect local, Rect source, Color4B color, bool flipX, bool flipY) {
    Vertex quad[4];
    TextureId id = 0;
    if (imageQuad(texture, nodeToWorld, local, source, color, flipX, flipY, quad, id)) {
        backend_.drawQuads(id, forStraightAlpha(blend), quad, 1);
    }
}

bool RenderContext::imageQuad(Texture* texture, const Affine& nodeToWorld, Rect local, Rect source,
                              Color4B color, bool flipX, bool flipY, Vertex* out, TextureId& id) {
    TexturePages::Region region;
    // The region lookup comes first because it rejects a null texture before the size is read. The
    // size checks prevent a division by zero below.
    if (!textureRegion(texture, region) || texture->width() <= 0 || texture->height() <= 0) {
        return false;
    }
    id = region.texture;
    // `source` is in image pixels. For an image 64 wide, a source from 16 to 32 gives 0.25 to 0.5,
    // which the region then maps to where the image sits in its texture.
    float u0 = region.u(source.minX() / static_cast<float>(texture->width()));
    float u1 = region.u(source.maxX() / static_cast<float>(texture->width()));
    // Rows count from the image's top; v = 0 is the top row.
    float vTop = region.v(source.minY() / static_cast<float>(texture->height()));
    float vBottom = region.v(source.maxY() / static_cast<float>(texture->height()));
    // Flipping swaps texture coordinates and leaves the corners alone, so the quad keeps its
    // place.
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(vTop, vBottom);
    }
    placeQuad(nodeToWorld, local, out);
    paintQuad(color, u0, u1, vTop, vBottom, out);
    return true;
}

void RenderContext::paintQuad(Color4B color, float u0, float u1, float vTop, float vBottom,
                              Vertex* out) {
    const float us[4] = {u0, u1, u0, u1};
    // Vertices start with the bottom edge, so the first two take the bottom row's coordinate.
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
        out[i].r = color.r;
        out[i].g = color.g;
        out[i].b = color.b;
        out[i].a = color.a;
        out[i].u = us[i];
        out[i].v = vs[i];
    }
}

void RenderContext::drawColor(BlendFunc blend, const Affine& nodeToWorld, Rect local,
                              Color4B color) {
    Vertex quad[4];
    placeQuad(nodeToWorld, local, quad);
    for (Vertex& v : quad) {
        v.r = color.r;
        v.g = color.g;
        v.b = color.b;
        v.a = color.a;
    }
    // Texture 0 draws plain vertex colour, so no texture coordinates are set.
    backend_.drawQuads(0, forStraightAlpha(blend), quad, 1);
}

void RenderContext::drawTriangleStrip(Texture* texture, BlendFunc blend, const Affine& nodeToWorld,
                                      const Vertex* vertices, std::size_t count) {
    TexturePages::Region region;
    // A null texture is allowed and draws the strip in vertex colour; a texture that cannot be
    // uploaded skips the draw.
    if (texture != nullptr && !textureRegion(texture, region)) {
        return;
    }
    // The caller's vertices stay untouched: the copy is moved to world space and its coordinates,
    // given relative to the whole image, are mapped into the region. The buffer is a member, so
    // its storage is reused between calls.
    scratch_.assign(vertices, vertices + count);
    for (Vertex& v : scratch_) {
        const Vec2 p = nodeToWorld.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        v.u = region.u(v.u);
        v.v = region.v(v.v);
    }
    backend_.drawTriangleStrip(texture == nullptr ? 0 : region.texture, forStraightAlpha(blend),
                               scratch_.data(), scratch_.size());
}

void RenderContext::releaseUnused(std::uint64_t idleFrames) {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        Upload& upload = it->second;
        // An upload goes when its texture's reference count is down to 1 or it has been idle too
        // long. With `idleFrames` 60 and a last draw in frame 100, it survives frame 160 and goes
        // in frame 161.
        if (upload.texture->refCount() == 1 || upload.lastDrawn + idleFrames < frame_) {
            // Dropping must precede the erase, which destroys the entry that `drop` reads.
            drop(upload);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderContext::drop(Upload& upload) {
    if (upload.shared) {
        pages_.release(upload.region);
    } else {
        backend_.destroyTexture(upload.region.texture);
    }
    // Clears the handle set at upload, which would otherwise name a texture the image no longer
    // occupies.
    upload.texture->setRendererHandle(0);
}

}  // namespace eg
