/*
 * Owns one FreeType library and one face, and converts FreeType's fixed-point results to float
 * pixels. A successful open() must come first; metrics, rendering, advances and kerning then all
 * go through selectSize(), which sets the size they share on the face. Without a face or with a
 * non-positive size they return zeros or false.
 */
#include "engine/render/FontFace.h"

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H

namespace eg {

namespace {

FT_Face asFace(void* face) {
    return static_cast<FT_Face>(face);
}

// FreeType's 26.6 format counts 64ths of a pixel: 96 becomes 1.5.
float fromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

}  // namespace

FontFace::~FontFace() {
    if (face_ != nullptr) {
        // The face goes before its library, because FT_Done_FreeType also destroys the faces still
        // open in it.
        FT_Done_Face(asFace(face_));
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(library_));
    }
}

bool FontFace::open(const std::string& path, const std::string& name) {
    // An object opens one font for life; a second call returns false and keeps the first.
    if (face_ != nullptr || path.empty()) {
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        // The members are still null here, so the destructor would not release this library.
        FT_Done_FreeType(library);
        return false;
    }
    library_ = library;
    face_ = face;
    name_ = name;
    return true;
}

bool FontFace::selectSize(int pixelSize) {
    if (face_ == nullptr || pixelSize <= 0) {
        return false;
    }
    // Repeated queries at one size skip the FreeType call; the size is remembered only once
    // FreeType accepts it.
    if (pixelSize != pixelSize_) {
        // A width of 0 means the same as the height.
        if (FT_Set_Pixel_Sizes(asFace(face_), 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            return false;
        }
        pixelSize_ = pixelSize;
    }
    return true;
}

FontFace::Metrics FontFace::metrics(int pixelSize) {
    Metrics m;
    if (!selectSize(pixelSize)) {
        return m;
    }
    // Unrounded design metrics scaled to the size, so a layout does not depend on the pixel
    // size its glyphs are rasterised at.
    FT_Face face = asFace(face_);
    // The scale is 16.16 and turns font units into 26.6 pixels. With 2048 units per em at 32
    // pixels it is 1.0, so an ascender of 1900 gives 1900 / 64 = 29.69.
    const FT_Fixed scale = face->size->metrics.y_scale;
    m.ascender = fromFixed(FT_MulFix(face->ascender, scale));
    m.descender = fromFixed(FT_MulFix(face->descender, scale));
    m.lineHeight = fromFixed(FT_MulFix(face->height, scale));
    return m;
}

bool FontFace::render(char32_t codepoint, int pixelSize, Bitmap& out) {
    out = Bitmap();
    if (!selectSize(pixelSize)) {
        return false;
    }
    FT_Face face = asFace(face_);
    // Index 0, returned for a code point the font lacks, still loads as the missing glyph.
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
        return false;
    }
    // The face reuses this slot for the next glyph it loads, so the pixels are copied out.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    // The unhinted advance (16.16), for the same reason as the metrics.
    out.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Rows are copied one by one because the pitch may include padding or be negative.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + out.width, out.coverage.begin() + row * out.width);
    }
    // A blank glyph such as a space also succeeds, with empty coverage and a usable advance.
    return true;
}

float FontFace::advance(char32_t codepoint, int pixelSize) {
    if (!selectSize(pixelSize)) {
        return 0;
    }
    FT_Face face = asFace(face_);
    // Unhinted, scaled like the linear advance of a loaded glyph (16.16).
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, FT_Get_Char_Index(face, codepoint), FT_LOAD_NO_HINTING, &advance) !=
        0) {
        return 0;
    }
    return static_cast<float>(advance) / 65536.0f;
}

float FontFace::kerning(char32_t left, char32_t right, int pixelSize) {
    if (!selectSize(pixelSize) || !FT_HAS_KERNING(asFace(face_))) {
        return 0;
    }
    FT_Face face = asFace(face_);
    FT_Vector delta{};
    // Unfitted kerning keeps fractions of a pixel; if the call fails, delta stays zero.
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_UNFITTED, &delta);
    return fromFixed(delta.x);
}

}  // namespace eg
