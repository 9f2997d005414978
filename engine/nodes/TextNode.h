#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace eg {

// A text label: UTF-8 text with "\n" line breaks, a font source (a font file or family name),
// a size in points, optional fixed dimensions with alignment inside them. The content size is
// the dimensions when set, otherwise the measured text; the renderer installs a measurer with
// real glyph metrics, and until then an estimate from the font size stands in.
class TextNode : public Node {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };
    using Measurer = std::function<Size(const TextNode&)>;

    TextNode();

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& font() const { return font_; }
    void setFont(const std::string& font);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    // Zero width or height: that side follows the text.
    Size dimensions() const { return dimensions_; }
    void setDimensions(Size dimensions);
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void setAlignment(HAlign h, VAlign v);

    std::size_t lineCount() const;
    // Bumped on every change the renderer must re-lay out for.
    std::uint64_t revision() const { return revision_; }

    static void setMeasurer(Measurer measurer);
    // The estimate used without a measurer: 0.6 em per character, 1.2 em per line.
    static Size estimate(const TextNode& label);

private:
    void relayout();

    std::string text_;
    std::string font_;
    float fontSize_ = 24.0f;
    Size dimensions_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    std::uint64_t revision_ = 0;
};

}  // namespace eg
