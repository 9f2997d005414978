#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace eg {

// The OpenGL 3.3 core backend. Quads are batched: consecutive quads with the same texture and
// blend function become one indexed draw, so a screen of sprites costs a handful of calls.
// Clipping uses the stencil buffer (nested masks count up, each pop draws its mask again to
// count down) and the scissor box. It needs a current context, made by `GlWindow`; no
// graphics header leaks out of it.
class GlBackend : public RenderBackend {
public:
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Compiles the program and makes the buffers; false (logged) when the context lacks them.
    bool init();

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
    void checkErrors(const char* file, const char* function, int line) override;
    bool readPixels(Image& out) override;
    // Waits until everything drawn so far is in the frame (for measuring frame costs).
    void finish();

private:
    struct Gl;
    struct Mask {
        TextureId texture;
        std::vector<Vertex> vertices;
        float alphaThreshold;
    };
    struct PixelRect {
        int x, y, width, height;
    };

    TextureId newTexture();
    void flush();
    // Draws what is batched on `id` and binds it with tightly packed rows for an upload.
    void bindForUpload(TextureId id);
    void bindState(TextureId texture, BlendFunc blend);
    void setAlphaThreshold(float threshold);
    void uploadVertices(const Vertex* vertices, std::size_t count);
    void drawIndexedQuads(const Vertex* vertices, std::size_t quadCount);
    void drawMask(const Mask& mask, bool add);
    void applyScissor();
    PixelRect toPixels(const ClipRect& rect) const;

    std::unique_ptr<Gl> gl_;
    Viewport viewport_;
    std::vector<Vertex> pending_;
    TextureId pendingTexture_ = 0;
    BlendFunc pendingBlend_;
    std::vector<Mask> masks_;
    std::vector<PixelRect> scissors_;
    RenderStats current_;
    RenderStats last_;
};

}  // namespace eg
