#include "engine/nodes/TextNode.h"

#include <algorithm>

namespace eg {

namespace {

TextNode::Measurer& measurer() {
    static TextNode::Measurer instance;
    return instance;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t longestLine(const std::string& text) {
    std::size_t longest = 0;
    std::size_t current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++current;
        }
    }
    return std::max(longest, current);
}

}  // namespace

TextNode::TextNode() {
    setAnchor({0.5f, 0.5f});
}

void TextNode::setText(const std::string& text) {
    if (text != text_) {
        text_ = text;
        relayout();
    }
}

void TextNode::setFont(const std::string& font) {
    font_ = font;
    relayout();
}

void TextNode::setFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void TextNode::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    relayout();
}

void TextNode::setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    ++revision_;
}

std::size_t TextNode::lineCount() const {
    return text_.empty()
               ? 0
               : 1 + static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
}

void TextNode::setMeasurer(Measurer fn) {
    measurer() = std::move(fn);
}

Size TextNode::estimate(const TextNode& label) {
    return {0.6f * label.fontSize_ * static_cast<float>(longestLine(label.text_)),
            1.2f * label.fontSize_ * static_cast<float>(label.lineCount())};
}

void TextNode::relayout() {
    ++revision_;
    Size measured = measurer() ? measurer()(*this) : estimate(*this);
    setContentSize({dimensions_.width > 0.0f ? dimensions_.width : measured.width,
                    dimensions_.height > 0.0f ? dimensions_.height : measured.height});
}

}  // namespace eg
