/*
 * Checks how text is decoded, measured, wrapped, aligned and placed as glyph rectangles, using
 * real fonts. Most tests go through lay(), which combines a style, the default face and the shared
 * glyph atlas into a layout. Faces and atlas come from the Fonts singleton, so what one test
 * rasterises is still there for the next. Glyph positions count upwards from the bottom of the
 * text box, so the first line has the largest y.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/Fonts.h"

namespace eg {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so lay() can dereference face_
    // without checking it.
    void SetUp() override {
        face_ = Fonts::instance().face(Fonts::DEFAULT_FONT);
        ASSERT_NE(face_, nullptr) << "the DejaVu fonts (fonts-dejavu-core) are missing";
    }

    TextLayout lay(const std::string& text, TextLayout::Style style) {
        TextLayout layout;
        layout.layout(text, style, *face_, Fonts::instance().atlas());
        return layout;
    }

    FontFace* face_ = nullptr;
};

TEST_F(TextLayoutTest, LineBreaksStackLinesOfTheFontsLineHeight) {
    TextLayout::Style style;
    style.size = 20;
    const float lineHeight = face_->metrics(20).lineHeight;
    const TextLayout one = lay("Complete 3 levels", style);
    const TextLayout three = lay("Complete 3 levels\n\nbefore trying", style);
    EXPECT_EQ(one.lineCount(), 1);
    // The empty line between the two breaks counts as a line and takes up full height.
    EXPECT_EQ(three.lineCount(), 3);
    EXPECT_NEAR(one.height(), lineHeight, 1.0f);
    EXPECT_NEAR(three.height(), 3 * lineHeight, 1.0f);
    // The last line sits lowest: its glyphs start below the first line's.
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& g : three.glyphs()) {
        lowest = std::min(lowest, g.y);
        highest = std::max(highest, g.y + g.height);
    }
    // The lowest ink must lie within the bottom line and the highest within the top one of three,
    // which is above two line heights.
    EXPECT_LT(lowest, lineHeight);
    EXPECT_GT(highest, 2 * lineHeight);
    EXPECT_LE(highest, three.height() + 0.5f);
}

// A glyph's advance from the font's metrics is the advance of its rasterised bitmap, at every
// size, for the faces the game draws with (a code point the font lacks included).
TEST_F(TextLayoutTest, AdvancesFromTheMetricsAreTheRasterisedGlyphsAdvances) {
    // These five code points join the 95 printable ASCII characters added below. With two fonts
    // and five sizes that makes 1000 comparisons.
    std::u32string codepoints = U"\u00e9\u00df\u2026\u20ac\u4e00";
    for (char32_t c = U' '; c <= U'~'; ++c) {
        codepoints += c;
    }
    for (const char* font : {Fonts::DEFAULT_FONT, "DejaVuSans-Bold"}) {
        FontFace* face = Fonts::instance().face(font);
        ASSERT_NE(face, nullptr) << font;
        for (int pixelSize : {9, 20, 33, 54, 90}) {
            for (char32_t c : codepoints) {
                FontFace::Bitmap bitmap;
                ASSERT_TRUE(face->render(c, pixelSize, bitmap));
                // Equality is exact on purpose: widths that are measured and widths that are laid
                // out are also compared without a tolerance in the next test.
                EXPECT_EQ(face->advance(c, pixelSize), bitmap.advance)
                    << font << " " << pixelSize << " U+" << std::hex << static_cast<int>(c);
            }
        }
    }
}

// Measuring gives a layout's size and lines without rasterising anything.
TEST_F(TextLayoutTest, MeasuringGivesTheLayoutsSizeWithoutRasterising) {
    struct Case {
        const char* text;
        float size;
        float width;
        float rasterScale;
    };
    // The cases cover a plain line, wrapping at spaces, explicit breaks with a trailing one, a
    // word too long for its box, and empty text. Two of them use a raster scale other than 1.
    const Case cases[] = {
        {"Level 12", 31, 0, 1},
        {"one two three four five", 23, 90, 1},
        {"first line\nsecond, longer line\n", 27, 0, 1.5f},
        {"abcdefghijklmnopqrstuvwxyz AV To", 19, 70, 2},
        {"", 25, 0, 1},
    };
    for (const Case& c : cases) {
        TextLayout::Style style;
        style.size = c.size;
        style.width = c.width;
        style.rasterScale = c.rasterScale;
        TextLayout measured;
        // The revision is read before measuring, and lay() runs only after the check. Laying out
        // first could put the glyphs in the atlas already, and an unchanged revision would then
        // prove nothing.
        const std::uint64_t before = Fonts::instance().atlas().revision();
        measured.measure(c.text, style, *face_);
        EXPECT_EQ(Fonts::instance().atlas().revision(), before) << c.text;
        const TextLayout laid = lay(c.text, style);
        EXPECT_EQ(measured.width(), laid.width()) << c.text;
        EXPECT_EQ(measured.height(), laid.height()) << c.text;
        EXPECT_EQ(measured.lineCount(), laid.lineCount()) << c.text;
        // A measured layout has a size but no glyphs, so it cannot be used for drawing.
        EXPECT_TRUE(measured.glyphs().empty()) << c.text;
    }
}

TEST_F(TextLayoutTest, FixedWidthWrapsAtSpacesAndBreaksLongWords) {
    TextLayout::Style style;
    style.size = 20;
    style.width = 80;
    const TextLayout wrapped = lay("one two three four", style);
    EXPECT_GE(wrapped.lineCount(), 2);
    // With a fixed width the layout reports the box's width, not the width of its longest line.
    EXPECT_FLOAT_EQ(wrapped.width(), 80);
    for (const auto& g : wrapped.glyphs()) {
        EXPECT_LE(g.x + g.width, 80.5f);
    }
    // There is no space to wrap at, so the 26 letters have to be split inside the word.
    const TextLayout broken = lay("abcdefghijklmnopqrstuvwxyz", style);
    EXPECT_GE(broken.lineCount(), 3);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInsideTheBox) {
    TextLayout::Style style;
    style.size = 20;
    style.width = 300;
    style.height = 100;
    // Starts from a huge value that a real glyph replaces. A layout without glyphs would return
    // 1e9.
    auto leftmost = [](const TextLayout& t) {
        float x = 1e9f;
        for (const auto& g : t.glyphs())
            x = std::min(x, g.x);
        return x;
    };
    auto bottom = [](const TextLayout& t) {
        float y = 1e9f;
        for (const auto& g : t.glyphs())
            y = std::min(y, g.y);
        return y;
    };
    // The style is changed and reused for three layouts. lay() takes it by value, so these changes
    // do not reach the layouts already made.
    style.hAlign = TextLayout::HAlign::LEFT;
    style.vAlign = TextLayout::VAlign::TOP;
    const TextLayout topLeft = lay("Hi", style);
    style.hAlign = TextLayout::HAlign::CENTER;
    style.vAlign = TextLayout::VAlign::CENTER;
    const TextLayout centred = lay("Hi", style);
    style.hAlign = TextLayout::HAlign::RIGHT;
    style.vAlign = TextLayout::VAlign::BOTTOM;
    const TextLayout bottomRight = lay("Hi", style);
    EXPECT_LT(leftmost(topLeft), 5);
    // Centred: the margins left and right of the ink are about equal.
    const auto& last = centred.glyphs().back();
    // The last glyph is the "i", whose right edge ends the ink. The right margin is the 300-wide
    // box minus that edge.
    EXPECT_NEAR(leftmost(centred), 300 - (last.x + last.width), 4);
    EXPECT_GT(leftmost(bottomRight), 260);
    // The box is 100 high and y goes up, so text at the top has a large y and text at the bottom
    // one near 0.
    EXPECT_GT(bottom(topLeft), 65);
    EXPECT_LT(bottom(bottomRight), 10);
    EXPECT_GT(bottom(centred), bottom(bottomRight));
    EXPECT_LT(bottom(centred), bottom(topLeft));
}

TEST_F(TextLayoutTest, RasterScaleSharpensGlyphsWithoutChangingTheLayout) {
    TextLayout::Style style;
    style.size = 24;
    const TextLayout normal = lay("Wordloom", style);
    style.rasterScale = 2;
    const TextLayout doubled = lay("Wordloom", style);
    EXPECT_NEAR(doubled.width(), normal.width(), 2);
    EXPECT_NEAR(doubled.height(), normal.height(), 1);
    ASSERT_EQ(doubled.glyphs().size(), normal.glyphs().size());
    const auto& a = normal.glyphs()[0];
    const auto& b = doubled.glyphs()[0];
    EXPECT_NEAR(b.width, a.width, 1);
    // The bitmap in the atlas doubles while the glyph's rectangle keeps its size. A rectangle 12
    // units wide would take about 24 atlas pixels, and the tolerance allows for rounding to whole
    // pixels.
    EXPECT_NEAR(b.atlasWidth, 2 * a.atlasWidth, 2);
}

TEST_F(TextLayoutTest, SpacesAndEmptyTextDrawNoGlyphs) {
    TextLayout::Style style;
    EXPECT_TRUE(lay("", style).glyphs().empty());
    EXPECT_TRUE(lay("   ", style).glyphs().empty());
    // A space moves the next glyph along but has no rectangle, so three characters give two
    // glyphs.
    EXPECT_EQ(lay("A B", style).glyphs().size(), 2u);
}

TEST(TextLayoutUtf8Test, DecodesMultiByteTextAndReplacesBrokenBytes) {
    // The two bytes C3 A9 join as 3 × 64 + 0x29 = 0xE9, and the three bytes E2 82 AC give 0x20AC.
    EXPECT_EQ(TextLayout::decodeUtf8("a\xC3\xA9\xE2\x82\xAC"),
              (std::u32string{U'a', 0xE9, 0x20AC}));
    // Four bytes become a single 32-bit element, not a surrogate pair.
    EXPECT_EQ(TextLayout::decodeUtf8("\xF0\x9F\x98\x80"), std::u32string{0x1F600});
    // A lone continuation byte and a sequence cut short.
    EXPECT_EQ(TextLayout::decodeUtf8("\x80z"), (std::u32string{0xFFFD, U'z'}));
    // Each byte of the unfinished sequence is replaced separately, so two bytes give two U+FFFD.
    EXPECT_EQ(TextLayout::decodeUtf8("z\xE2\x82"), (std::u32string{U'z', 0xFFFD, 0xFFFD}));
}

TEST(FontsTest, UnknownFontFallsBackToTheDefaultFace) {
    FontFace* fallback = Fonts::instance().face("NoSuchFontAnywhere");
    EXPECT_EQ(fallback, Fonts::instance().face(Fonts::DEFAULT_FONT));
    // The bold face must differ from the fallback. Otherwise a lookup that returned the default
    // for any name would pass the check above.
    EXPECT_NE(Fonts::instance().face("DejaVuSans-Bold"), fallback);
}

// A face the game does not package comes from the machine, through fontconfig (Debian's
// fonts-dejavu-core installs the monospaced face beside the two the game packages).
TEST(FontsTest, AFaceThatIsNotPackagedIsFoundOnTheMachine) {
    FontFace* monospaced = Fonts::instance().face("DejaVuSansMono");
    ASSERT_NE(monospaced, nullptr);
    // A name that is not found yields the default face and not null, so the null check alone would
    // not show that the monospaced face was found.
    EXPECT_NE(monospaced, Fonts::instance().face(Fonts::DEFAULT_FONT));
    EXPECT_NE(monospaced, Fonts::instance().face("DejaVuSans-Bold"));
}

}  // namespace
}  // namespace eg
