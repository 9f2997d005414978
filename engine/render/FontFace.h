#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eg {

// One TrueType font file opened with FreeType. It answers metrics and rasterises single
// glyphs at a pixel size; caching and packing are the glyph atlas's job.
class FontFace {
public:
    struct Metrics {
        float ascender = 0;
        float descender = 0;  // negative, below the baseline
        float lineHeight = 0;
    };
    struct Bitmap {
        int width = 0;
        int height = 0;
        int bearingX = 0;  // from the pen to the bitmap's left edge
        int bearingY = 0;  // from the baseline up to the bitmap's top edge
        float advance = 0;
        std::vector<std::uint8_t> coverage;  // width × height, rows from the top
    };

    FontFace() = default;
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Opens the font file at `path`; false when it is missing or not a font FreeType reads.
    // FreeType maps the file and reads it in place, so only the parts a glyph needs are ever
    // resident, and they are the file's own pages, not heap.
    bool open(const std::string& path, const std::string& name);
    const std::string& name() const { return name_; }

    Metrics metrics(int pixelSize);
    // Rasterises one code point; a code point the font lacks gives the font's missing glyph.
    bool render(char32_t codepoint, int pixelSize, Bitmap& out);
    // The pen advance of one code point at a size, in pixels: the same as its rasterised
    // bitmap's, read from the font's metrics without loading or rasterising the glyph; 0 when
    // the font cannot give it.
    float advance(char32_t codepoint, int pixelSize);
    float kerning(char32_t left, char32_t right, int pixelSize);

private:
    bool selectSize(int pixelSize);

    void* library_ = nullptr;
    void* face_ = nullptr;
    std::string name_;
    int pixelSize_ = 0;
};

}  // namespace eg
