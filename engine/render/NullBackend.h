#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

namespace eg {

// The backend of headless runs: draws nothing, but counts like the real one and keeps the
// commands of the current frame, so tests can check what the scene asked for.
class NullBackend : public RenderBackend {
public:
    enum class Kind { QUADS, STRIP, PUSH_STENCIL, POP_STENCIL, PUSH_SCISSOR, POP_SCISSOR };
    struct Command {
        Kind kind;
        TextureId texture = 0;
        BlendFunc blend;
        std::vector<Vertex> vertices;
        float alphaThreshold = 0;
        ClipRect rect;
    };

    // By default images are decoded before they become textures, so an unreadable image is
    // found (and not drawn) as with the real backend. A run that shows nothing and only counts
    // may skip the decoding: its textures then take their size from the image's header.
    enum class Images { DECODED, SIZE_ONLY };

    explicit NullBackend(Images images = Images::DECODED) : images_(images) {}

    void beginFrame(const Viewport& viewport, const Vertex& clear) override;
    void endFrame() override;

    TextureId createTexture(const Image& image) override;
    TextureId createBlankTexture(int width, int height, TextureFormat format) override;
    void updateTexture(TextureId id, const Image& image) override;
    void updateTextureRegion(TextureId id, int x, int y, const Image& image) override;
    void updateGreyTextureRegion(TextureId id, int x, int y, int width, int height,
                                 const std::uint8_t* greyAlpha) override;
    void destroyTexture(TextureId id) override;
    TextureId createCoverageTexture(int width, int height, const std::uint8_t* coverage) override;
    void updateCoverageTexture(TextureId id, int width, int height,
                               const std::uint8_t* coverage) override;

    void drawQuads(TextureId texture, BlendFunc blend, const Vertex* vertices,
                   std::size_t quadCount) override;
    void drawTriangleStrip(TextureId texture, BlendFunc blend, const Vertex* vertices,
                           std::size_t count) override;
    void pushStencil(TextureId texture, const Vertex* vertices, std::size_t quadCount,
                     float alphaThreshold) override;
    void popStencil() override;
    void pushScissor(const ClipRect& rect) override;
    void popScissor() override;

    RenderStats stats() const override { return last_; }
    RenderStats currentStats() const override { return current_; }
    void checkErrors(const char*, const char*, int) override {}
    bool readPixels(Image&) override { return false; }
    bool drawsPixels() const override { return images_ == Images::DECODED; }

    const Viewport& viewport() const { return viewport_; }
    const std::vector<Command>& commands() const { return commands_; }
    std::size_t liveTextures() const { return liveTextures_; }

private:
    Images images_;
    void record(Kind kind, TextureId texture, BlendFunc blend, const Vertex* vertices,
                std::size_t count);
    void countMaskDraw(std::size_t quadCount);

    Viewport viewport_;
    std::vector<Command> commands_;
    std::vector<std::size_t> stencilQuads_;
    RenderStats current_;
    RenderStats last_;
    TextureId nextTexture_ = 1;
    std::size_t liveTextures_ = 0;
};

}  // namespace eg
