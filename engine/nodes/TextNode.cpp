#include "engine/nodes/TextNode.h"

#include <algorithm>
#include <cmath>

namespace eg {

namespace {

TextNode::Measurer& measurer() {
    static TextNode::Measurer instance;
    return instance;
}

struct TextScale {
    float scale = 1.0f;
    std::uint64_t generation = 0;
};

TextScale& textScaleState() {
    static TextScale state;
    return state;
}

// Each step down keeps this share of the size; a handful of steps reach the authored size.
constexpr float kFitStep = 0.94f;
// A text too long for its box even at its own size shrinks, but not below this share of it.
constexpr float kSmallestShare = 0.6f;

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

TextNode::TextNode() : scaleGeneration_(textScaleState().generation) {
    setAnchor({0.5f, 0.5f});
}

TextNode::~TextNode() {
    leaveSizeGroup();
}

void TextNode::shareShownSize(const std::vector<TextNode*>& labels) {
    if (labels.empty()) {
        return;
    }
    auto group = std::make_shared<SizeGroup>();
    for (TextNode* label : labels) {
        label->leaveSizeGroup();
        label->sizeGroup_ = group;
        group->labels.push_back(label);
    }
    labels.front()->relayout();
}

void TextNode::leaveSizeGroup() {
    if (sizeGroup_) {
        std::erase(sizeGroup_->labels, this);
        sizeGroup_.reset();
    }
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

void TextNode::setFitRoom(float width, float height) {
    if (width != fitWidth_ || height != fitHeight_) {
        fitWidth_ = width;
        fitHeight_ = height;
        relayout();
    }
}

void TextNode::setTextScale(float scale) {
    TextScale& state = textScaleState();
    if (scale != state.scale) {
        state.scale = scale;
        ++state.generation;
    }
}

float TextNode::textScale() {
    return textScaleState().scale;
}

void TextNode::refreshTextScale() {
    if (scaleGeneration_ != textScaleState().generation) {
        relayout();
    }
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
    const float wide = 0.6f * label.shownSize_ * static_cast<float>(longestLine(label.text_));
    const float lines = static_cast<float>(label.lineCount());
    const float width = label.dimensions_.width;
    if (width <= 0.0f || wide <= width) {
        return {wide, 1.2f * label.shownSize_ * lines};
    }
    // Wrapped at the fixed width: as many lines again as the longest line needs.
    return {width, 1.2f * label.shownSize_ * lines * std::ceil(wide / width)};
}

bool TextNode::fits(Size measured) const {
    const float width = dimensions_.width > 0.0f ? dimensions_.width : fitWidth_;
    const float height = dimensions_.height > 0.0f ? dimensions_.height : fitHeight_;
    const bool wide = width <= 0.0f || measured.width <= width + 0.5f;
    const bool tall = height <= 0.0f || measured.height <= height + 0.5f;
    return wide && tall;
}

Size TextNode::fitShownSize() {
    const float smallest = fontSize_ * kSmallestShare;
    shownSize_ = fontSize_ * textScaleState().scale;
    for (;;) {
        const Size measured = measurer() ? measurer()(*this) : estimate(*this);
        if (shownSize_ <= smallest || fits(measured)) {
            return measured;
        }
        shownSize_ = std::max(smallest, shownSize_ * kFitStep);
    }
}

// A label of a size group fits each of the group's labels and gives them all the smallest
// share of their font size; the others are laid out with it, so none lays the group out again
// for this scale.
void TextNode::relayout() {
    if (!sizeGroup_) {
        applyMeasured(fitShownSize());
        return;
    }
    float share = textScaleState().scale;
    for (TextNode* label : sizeGroup_->labels) {
        label->fitShownSize();
        if (label->fontSize_ > 0.0f) {
            share = std::min(share, label->shownSize_ / label->fontSize_);
        }
    }
    for (TextNode* label : sizeGroup_->labels) {
        label->shownSize_ = share * label->fontSize_;
        label->applyMeasured(measurer() ? measurer()(*label) : estimate(*label));
    }
}

void TextNode::applyMeasured(Size measured) {
    ++revision_;
    scaleGeneration_ = textScaleState().generation;
    setContentSize({dimensions_.width > 0.0f ? dimensions_.width : measured.width,
                    dimensions_.height > 0.0f ? dimensions_.height : measured.height});
}

}  // namespace eg
