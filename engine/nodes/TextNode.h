#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"

namespace eg {

// A text label: UTF-8 text with "\n" line breaks, a font source (a font file or family name),
// a size in points, optional fixed dimensions with alignment inside them. The content size is
// the dimensions when set, otherwise the measured text; the renderer installs a measurer with
// real glyph metrics, and until then an estimate from the font size stands in.
//
// A process-wide text scale (the player's text size) enlarges every label, but never past its
// box: a label with dimensions keeps its text inside them, one without keeps it within its fit
// width and fit height (the room its box gives it); where the enlarged text does not fit, the
// label takes the largest size that does. A text too long for its box at its own size (a
// four-digit level, a large balance) shrinks to fit, down to 60 % of its font size. Labels
// that share their shown size (the captions of a column of buttons or rows) all take the
// smallest size any one of them fits at, so the column keeps one text size.
class TextNode : public Node {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };
    using Measurer = std::function<Size(const TextNode&)>;

    TextNode();
    ~TextNode() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& font() const { return font_; }
    void setFont(const std::string& font);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    // The size the text is drawn at: the font size under the text scale, fitted to the box.
    float shownFontSize() const { return shownSize_; }
    // The widest and the tallest the text may grow under the text scale; 0: no limit.
    float fitWidth() const { return fitWidth_; }
    float fitHeight() const { return fitHeight_; }
    void setFitRoom(float width, float height);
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
    // The text scale of every label (1: as authored). Labels laid out under another scale
    // follow on their next refresh (the renderer refreshes each label it draws).
    static void setTextScale(float scale);
    static float textScale();
    void refreshTextScale();
    // From now on `labels` show at one size: the largest that every one of them fits at.
    static void shareShownSize(const std::vector<TextNode*>& labels);
    // The estimate used without a measurer: 0.6 em per character, 1.2 em per line (a text
    // wider than a fixed width counts its wrapped lines).
    static Size estimate(const TextNode& label);

private:
    struct SizeGroup {
        std::vector<TextNode*> labels;
    };

    void relayout();
    void leaveSizeGroup();
    // The content size for the shown size, from the text measured at it.
    void applyMeasured(Size measured);
    // The shown size: the scaled size, stepped down until the text fits (never below 60 % of
    // the font size); returns the text's measured size at that size.
    Size fitShownSize();
    bool fits(Size measured) const;

    std::string text_;
    std::string font_;
    float fontSize_ = 24.0f;
    float shownSize_ = 24.0f;
    float fitWidth_ = 0.0f;
    float fitHeight_ = 0.0f;
    std::uint64_t scaleGeneration_ = 0;
    Size dimensions_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    std::uint64_t revision_ = 0;
    std::shared_ptr<SizeGroup> sizeGroup_;
};

}  // namespace eg
