#pragma once

#include <string>
#include <vector>

namespace eg {

class FontFace;
class GlyphAtlas;

// Lays a label's text out as glyph boxes: lines split at "\n", wrapped at spaces when the
// label has a fixed width, each line aligned within the width and the block aligned within a
// fixed height. Coordinates are the label's own, origin at the bottom-left of its box, y up.
// The same layout gives the label's content size, so it works headless as well.
class TextLayout {
public:
    enum class HAlign { LEFT, CENTER, RIGHT };
    enum class VAlign { TOP, CENTER, BOTTOM };

    struct Style {
        std::string font;
        float size = 24;
        float width = 0;   // 0: as wide as the longest line, no wrapping
        float height = 0;  // 0: as tall as the lines
        HAlign hAlign = HAlign::LEFT;
        VAlign vAlign = VAlign::TOP;
        // Frame pixels per design point: glyphs are rasterised at the size they are shown,
        // so text stays sharp in a large window. Sizes and positions stay in points.
        float rasterScale = 1;
    };
    struct GlyphBox {
        float x = 0;  // bottom-left corner in the label's space
        float y = 0;
        float width = 0;
        float height = 0;
        int atlasX = 0;  // source rectangle in the glyph atlas, pixels
        int atlasY = 0;
        int atlasWidth = 0;
        int atlasHeight = 0;
    };

    // Lays out `utf8` in `face`; glyphs are rasterised into `atlas` as needed.
    void layout(const std::string& utf8, const Style& style, FontFace& face, GlyphAtlas& atlas);
    // Only the size `layout` gives (width, height, lines), from the font's metrics: no glyph is
    // rasterised and no glyph box is made.
    void measure(const std::string& utf8, const Style& style, FontFace& face);

    float width() const { return width_; }
    float height() const { return height_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const std::vector<GlyphBox>& glyphs() const { return glyphs_; }

    static std::u32string decodeUtf8(const std::string& utf8);

private:
    struct Placed {
        char32_t codepoint;
        float penX;
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;
    };

    void breakLines(const std::string& utf8, const Style& style, FontFace& face);
    // Sets the block's size; the text's own height (all its lines) is returned.
    float size(const Style& style, float lineHeight);
    void placeGlyphs(const Style& style, FontFace& face, GlyphAtlas& atlas);

    int pixelSize_ = 1;
    float scale_ = 1;

    std::vector<Line> lines_;
    std::vector<GlyphBox> glyphs_;
    float width_ = 0;
    float height_ = 0;
};

}  // namespace eg
