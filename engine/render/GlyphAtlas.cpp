/*
 * Rasterises glyphs on demand and packs them into one coverage image that a renderer can upload as
 * a texture. A lookup that misses the cache renders the glyph through its font face, reserves a
 * spot for it, copies its bytes in row by row and raises the revision, which marks any uploaded
 * copy as stale. Packing keeps one open row at a time; earlier rows are not filled again.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Diag.h"

namespace eg {

namespace {
constexpr int kInitialHeight = 256;
constexpr int kPadding = 1;
}  // namespace

const GlyphAtlas::Glyph* GlyphAtlas::glyph(FontFace& face, int pixelSize, char32_t codepoint) {
    const Key key{&face, pixelSize, codepoint};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        return &found->second;
    }
    FontFace::Bitmap bitmap;
    if (!face.render(codepoint, pixelSize, bitmap)) {
        return nullptr;
    }
    Glyph glyph{
        0, 0, bitmap.width, bitmap.height, bitmap.bearingX, bitmap.bearingY, bitmap.advance};
    // A glyph without pixels, such as a space, takes no room and leaves the revision alone, but is
    // still cached for its advance.
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (!place(bitmap.width, bitmap.height, glyph.x, glyph.y)) {
            if (!fullReported_) {
                Diag::log(Diag::WARN, "render: glyph atlas full, some text is not drawn");
                fullReported_ = true;
            }
            return nullptr;
        }
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(&bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width],
                        bitmap.width,
                        &coverage_[static_cast<std::size_t>(glyph.y + row) * WIDTH + glyph.x]);
        }
        ++revision_;
    }
    // Map nodes do not move, so pointers handed out earlier stay valid as glyphs are added.
    return &glyphs_.emplace(key, glyph).first->second;
}

// The image is made with the first glyph. Rows fill left to right; a glyph that does not fit
// starts a new row below, and the image doubles its height when the new row would leave it.
bool GlyphAtlas::place(int width, int height, int& x, int& y) {
    if (width + kPadding > WIDTH) {
        return false;
    }
    if (coverage_.empty()) {
        height_ = kInitialHeight;
        coverage_.assign(static_cast<std::size_t>(WIDTH) * height_, 0);
    }
    if (rowX_ + width + kPadding > WIDTH) {
        rowY_ += rowHeight_;
        rowX_ = 0;
        rowHeight_ = 0;
    }
    // Heights go 256, 512, 1024, 2048; the next doubling would pass MAX_HEIGHT and fails. The
    // width is fixed, so growing keeps each stored pixel at its offset.
    while (rowY_ + height + kPadding > height_) {
        if (height_ * 2 > MAX_HEIGHT) {
            return false;
        }
        height_ *= 2;
        coverage_.resize(static_cast<std::size_t>(WIDTH) * height_, 0);
    }
    x = rowX_;
    y = rowY_;
    rowX_ += width + kPadding;
    rowHeight_ = std::max(rowHeight_, height + kPadding);
    return true;
}

}  // namespace eg
