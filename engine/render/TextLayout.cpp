/*
 * Turns UTF-8 text into lines of pen positions and then into glyph boxes. `breakLines` has to run
 * first: it clears the old result and sets the pixel size and scale that the later steps divide
 * by. `measure` stops after `size`, while `layout` goes on to `placeGlyphs`, which calls `size`
 * itself and fills the boxes from the atlas. The font answers in raster pixels, and everything
 * stored here is in design points.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontFace.h"
#include "engine/render/GlyphAtlas.h"

namespace eg {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::u32string TextLayout::decodeUtf8(const std::string& utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = -1;
        if (lead < 0x80) {
            extra = 0;
        } else if ((lead >> 5) == 0x6) {
            extra = 1;
        } else if ((lead >> 4) == 0xE) {
            extra = 2;
        } else if ((lead >> 3) == 0x1E) {
            extra = 3;
        }
        // A bad lead byte or a sequence cut off by the end of the text costs one replacement
        // character and one byte, so decoding picks up again at the very next byte.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: five, four or three for one, two or three
        // extra bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        char32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void TextLayout::layout(const std::string& utf8, const Style& style, FontFace& face,
                        GlyphAtlas& atlas) {
    breakLines(utf8, style, face);
    placeGlyphs(style, face, atlas);
}

void TextLayout::measure(const std::string& utf8, const Style& style, FontFace& face) {
    breakLines(utf8, style, face);
    size(style, face.metrics(pixelSize_).lineHeight / scale_);
}

// Greedy wrapping: a line that would pass the fixed width breaks at its last space (the
// space itself is dropped); a single word longer than the width breaks between letters.
void TextLayout::breakLines(const std::string& utf8, const Style& style, FontFace& face) {
    lines_.clear();
    glyphs_.clear();
    // A scale of zero or less counts as 1, since widths and metrics are divided by it.
    scale_ = style.rasterScale > 0 ? style.rasterScale : 1;
    pixelSize_ = std::max(1, static_cast<int>(std::lround(style.size * scale_)));
    const std::u32string text = decodeUtf8(utf8);
    // There is at least one line even for empty text, which therefore measures one line tall.
    lines_.emplace_back();
    char32_t previous = 0;
    for (char32_t codepoint : text) {
        if (codepoint == U'\n') {
            lines_.emplace_back();
            previous = 0;
            continue;
        }
        Line* line = &lines_.back();
        float pen = line->width;
        if (previous != 0) {
            pen += face.kerning(previous, codepoint, pixelSize_) / scale_;
        }
        const float advance = face.advance(codepoint, pixelSize_) / scale_;
        // A space may hang past the edge without causing a break, and a line's first glyph stays
        // however wide it is, so no break leaves an empty line behind.
        if (style.width > 0 && pen + advance > style.width && !line->glyphs.empty() &&
            codepoint != U' ') {
            Line next;
            auto space = std::find_if(line->glyphs.rbegin(), line->glyphs.rend(),
                                      [](const Placed& p) { return p.codepoint == U' '; });
            if (space != line->glyphs.rend()) {
                auto cut = space.base() - 1;
                // `cut` is the space, and `shift` is where the text after it began. With width 50
                // and glyphs 10 wide, the last letter of "aa bbb" would end at 60: the space is at
                // 20 and `shift` is 30, so two letters move to 0 and 10, and the third follows at
                // 20.
                const float shift = (cut + 1 == line->glyphs.end()) ? pen : (cut + 1)->penX;
                for (auto moved = cut + 1; moved != line->glyphs.end(); ++moved) {
                    next.glyphs.push_back({moved->codepoint, moved->penX - shift});
                }
                next.width = pen - shift;
                line->width = cut->penX;
                line->glyphs.erase(cut, line->glyphs.end());
            }
            lines_.push_back(std::move(next));
            // Adding a line may move the vector's storage, so the pointer is taken again.
            line = &lines_.back();
            pen = line->width;
        }
        line->glyphs.push_back({codepoint, pen});
        line->width = pen + advance;
        previous = codepoint;
    }
}

float TextLayout::size(const Style& style, float lineHeight) {
    float widest = 0;
    for (const Line& line : lines_) {
        widest = std::max(widest, line.width);
    }
    // The unrounded text height is returned for alignment, and it may exceed a fixed `height_`.
    const float textHeight = lineHeight * static_cast<float>(lines_.size());
    width_ = style.width > 0 ? style.width : std::ceil(widest);
    height_ = style.height > 0 ? style.height : std::ceil(textHeight);
    return textHeight;
}

void TextLayout::placeGlyphs(const Style& style, FontFace& face, GlyphAtlas& atlas) {
    FontFace::Metrics metrics = face.metrics(pixelSize_);
    metrics.ascender /= scale_;
    metrics.lineHeight /= scale_;
    // Glyph edges land on whole frame pixels.
    auto snap = [this](float points) { return std::round(points * scale_) / scale_; };
    const float textHeight = size(style, metrics.lineHeight);

    // With y up, `top` starts at the box's upper edge and drops by the spare height. Text taller
    // than the box makes that negative: 60 in a box of 40 starts at 50 when centred, so it sticks
    // out by 10 at both ends.
    float top = height_;
    if (style.vAlign == VAlign::CENTER) {
        top -= (height_ - textHeight) / 2;
    } else if (style.vAlign == VAlign::BOTTOM) {
        top -= height_ - textHeight;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const float baseline =
            snap(top - metrics.ascender - metrics.lineHeight * static_cast<float>(i));
        float left = 0;
        if (style.hAlign == HAlign::CENTER) {
            left = (width_ - line.width) / 2;
        } else if (style.hAlign == HAlign::RIGHT) {
            left = width_ - line.width;
        }
        for (const Placed& placed : line.glyphs) {
            const GlyphAtlas::Glyph* glyph = atlas.glyph(face, pixelSize_, placed.codepoint);
            // Glyphs without pixels, such as spaces, need no box; their advance is already in the
            // next glyph's `penX`.
            if (glyph == nullptr || glyph->width == 0 || glyph->height == 0) {
                continue;
            }
            const float width = static_cast<float>(glyph->width);
            const float height = static_cast<float>(glyph->height);
            // `bearingY` reaches from the baseline up to the glyph's top, so subtracting the
            // height gives its bottom: 10 with height 12 puts it two pixels below the baseline.
            glyphs_.push_back({snap(left + placed.penX) + glyph->bearingX / scale_,
                               baseline + (glyph->bearingY - height) / scale_, width / scale_,
                               height / scale_, glyph->x, glyph->y, glyph->width, glyph->height});
        }
    }
}

}  // namespace eg
