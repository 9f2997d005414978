#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include <vector>

#include "engine/render/FontFace.h"

namespace eg {

// Every glyph drawn so far, rasterised once and packed in rows into one coverage image, so a
// whole screen of text draws with a single texture. Glyphs keep their place for the atlas's
// life; the image (empty until the first glyph) grows downwards when a row does not fit, up
// to a fixed limit.
class GlyphAtlas {
public:
    struct Glyph {
        int x = 0;  // place in the atlas, pixels from its top-left corner
        int y = 0;
        int width = 0;
        int height = 0;
        int bearingX = 0;
        int bearingY = 0;
        float advance = 0;
    };

    static constexpr int WIDTH = 1024;
    static constexpr int MAX_HEIGHT = 2048;

    GlyphAtlas() = default;

    // The glyph of `codepoint`, rasterised on first use; null when the font cannot render it
    // or the atlas is full.
    const Glyph* glyph(FontFace& face, int pixelSize, char32_t codepoint);

    int width() const { return WIDTH; }
    int height() const { return height_; }
    // One coverage byte per pixel, width × height, rows from the top (0 where nothing is
    // drawn): the glyphs' alpha, drawn white and tinted.
    const std::uint8_t* coverage() const { return coverage_.data(); }
    // Changes whenever the image does, so the renderer knows when to upload it again.
    std::uint64_t revision() const { return revision_; }

private:
    bool place(int width, int height, int& x, int& y);

    using Key = std::tuple<const FontFace*, int, char32_t>;
    std::map<Key, Glyph> glyphs_;
    int height_ = 0;
    std::vector<std::uint8_t> coverage_;
    int rowX_ = 0;
    int rowY_ = 0;
    int rowHeight_ = 0;
    bool fullReported_ = false;
    std::uint64_t revision_ = 0;
};

}  // namespace eg
