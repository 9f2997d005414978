/*
 * Stands in for a graphics device by bookkeeping alone: draw and clip calls are copied into a
 * command list and counted where they would draw, while texture calls hand out ids and keep a live
 * count. Starting a frame empties the list and the running counters. Ending it publishes the
 * counters but leaves the list readable until the next frame starts. Mask pushes also go on a
 * stack of quad counts, which the matching pops need for their own counting.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/Image.h"

namespace eg {

void NullBackend::beginFrame(const Viewport& viewport, const Vertex&) {
    viewport_ = viewport;
    commands_.clear();
    stencilQuads_.clear();
    current_ = {};
}

void NullBackend::endFrame() {
    last_ = current_;
}

// Ids count up from 1 and are not reused after a destroy; 0 stays free to mean "no texture".
TextureId NullBackend::createTexture(const Image&) {
    ++liveTextures_;
    return nextTexture_++;
}

TextureId NullBackend::createBlankTexture(int, int, TextureFormat) {
    return createTexture(Image());
}

void NullBackend::updateTexture(TextureId, const Image&) {}

void NullBackend::updateTextureRegion(TextureId, int, int, const Image&) {}

void NullBackend::updateGreyTextureRegion(TextureId, int, int, int, int, const std::uint8_t*) {}

TextureId NullBackend::createCoverageTexture(int, int, const std::uint8_t*) {
    ++liveTextures_;
    return nextTexture_++;
}

void NullBackend::updateCoverageTexture(TextureId, int, int, const std::uint8_t*) {}

void NullBackend::destroyTexture(TextureId id) {
    // The count is unsigned, so the check against 0 keeps it from wrapping round.
    if (id != 0 && liveTextures_ > 0) {
        --liveTextures_;
    }
}

void NullBackend::drawQuads(TextureId texture, BlendFunc blend, const Vertex* vertices,
                            std::size_t quadCount) {
    if (quadCount == 0) {
        return;
    }
    // A quad is recorded as its 4 corners but counted as the 6 vertices of two triangles: 3 quads
    // store 12 vertices and add 18 to the count, in one draw call.
    record(Kind::QUADS, texture, blend, vertices, quadCount * 4);
    current_.drawCalls += 1;
    current_.vertices += static_cast<std::uint32_t>(quadCount * 6);
}

void NullBackend::drawTriangleStrip(TextureId texture, BlendFunc blend, const Vertex* vertices,
                                    std::size_t count) {
    // Fewer than three vertices form no triangle, so nothing is recorded or counted.
    if (count < 3) {
        return;
    }
    record(Kind::STRIP, texture, blend, vertices, count);
    current_.drawCalls += 1;
    current_.vertices += static_cast<std::uint32_t>(count);
}

void NullBackend::pushStencil(TextureId texture, const Vertex* vertices, std::size_t quadCount,
                              float alphaThreshold) {
    record(Kind::PUSH_STENCIL, texture, BlendFunc(), vertices, quadCount * 4);
    commands_.back().alphaThreshold = alphaThreshold;
    countMaskDraw(quadCount);
    // An empty mask is pushed too, so that pops stay paired with their pushes.
    stencilQuads_.push_back(quadCount);
}

void NullBackend::popStencil() {
    record(Kind::POP_STENCIL, 0, BlendFunc(), nullptr, 0);
    // A pop with no open mask is still recorded, but adds nothing to the counters.
    if (!stencilQuads_.empty()) {
        // The mask is drawn a second time to take it out of the stencil.
        countMaskDraw(stencilQuads_.back());
        stencilQuads_.pop_back();
    }
}

void NullBackend::countMaskDraw(std::size_t quadCount) {
    if (quadCount > 0) {
        current_.drawCalls += 1;
        current_.vertices += static_cast<std::uint32_t>(quadCount * 6);
    }
}

void NullBackend::pushScissor(const ClipRect& rect) {
    record(Kind::PUSH_SCISSOR, 0, BlendFunc(), nullptr, 0);
    commands_.back().rect = rect;
}

void NullBackend::popScissor() {
    record(Kind::POP_SCISSOR, 0, BlendFunc(), nullptr, 0);
}

void NullBackend::record(Kind kind, TextureId texture, BlendFunc blend, const Vertex* vertices,
                         std::size_t count) {
    Command command{kind, texture, blend, {}, 0, {}};
    // Clip commands without geometry pass null. Otherwise the vertices are copied, so the caller
    // may reuse its buffer after the call.
    if (vertices != nullptr) {
        command.vertices.assign(vertices, vertices + count);
    }
    commands_.push_back(std::move(command));
}

}  // namespace eg
