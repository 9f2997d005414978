#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/controls/PushButton.h"
#include "engine/core/Rect.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/SliceImage.h"
#include "engine/nodes/TextNode.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"

namespace testsupport {

// The layout checks of the text-size tests: where a shown label's drawn text lies against its
// box, which is the smallest shown parent with a size, or shown picture beside the label or
// beside one of its parents (a ribbon, a button, a row, the card), that holds the label's
// anchor point. Labels must be laid out by the real glyph metrics
// (SceneRenderer::installTextMeasurer) for the boxes to mean anything.
class LabelLayout {
public:
    static void collect(eg::Node* node, std::vector<eg::TextNode*>& labels) {
        if (auto* label = dynamic_cast<eg::TextNode*>(node)) {
            labels.push_back(label);
        }
        for (eg::Node* child : node->children()) {
            collect(child, labels);
        }
    }

    // The labels with text that show under `root`.
    static std::vector<eg::TextNode*> shownLabels(eg::Node* root) {
        std::vector<eg::TextNode*> all;
        collect(root, all);
        std::vector<eg::TextNode*> shown;
        for (eg::TextNode* label : all) {
            if (!label->text().empty() && shownUnder(label, root)) {
                shown.push_back(label);
            }
        }
        return shown;
    }

    static bool shownUnder(const eg::Node* node, const eg::Node* root) {
        for (; node != nullptr; node = node->parent()) {
            if (!node->isVisible()) {
                return false;
            }
            if (node == root) {
                return true;
            }
        }
        return false;
    }

    // The text's own height when wrapped at the label's width, at the size it is drawn.
    static float wrappedHeight(const eg::TextNode& label) {
        eg::TextLayout::Style style;
        style.font = label.font();
        style.size = label.shownFontSize();
        style.width = label.dimensions().width;
        eg::FontFace* face = eg::Fonts::instance().face(style.font);
        EXPECT_NE(face, nullptr) << label.font();
        if (face == nullptr) {
            return 0;
        }
        eg::TextLayout layout;
        layout.layout(label.text(), style, *face, eg::Fonts::instance().atlas());
        return layout.height();
    }

    // The node's box in world points.
    static eg::Rect worldBox(const eg::Node* node) {
        const eg::Size size = node->contentSize();
        const eg::Vec2 a = node->toWorld({0, 0});
        const eg::Vec2 b = node->toWorld({size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // Where the text is drawn, in world points: the label's box, or for a label with
    // dimensions its laid-out text placed by the alignment inside them.
    static eg::Rect drawnBox(const eg::TextNode& label) {
        const eg::Size dims = label.dimensions();
        if (dims.width <= 0 || dims.height <= 0) {
            return worldBox(&label);
        }
        eg::TextLayout::Style style;
        style.font = label.font();
        style.size = label.shownFontSize();
        style.width = dims.width;
        eg::FontFace* face = eg::Fonts::instance().face(style.font);
        if (face == nullptr) {
            return worldBox(&label);
        }
        eg::TextLayout layout;
        layout.layout(label.text(), style, *face, eg::Fonts::instance().atlas());
        const float w = std::min(layout.width(), dims.width);
        const float h = layout.height();
        using H = eg::TextNode::HAlign;
        using V = eg::TextNode::VAlign;
        const float x = label.hAlign() == H::Left    ? 0
                        : label.hAlign() == H::Right ? dims.width - w
                                                     : (dims.width - w) / 2;
        const float y = label.vAlign() == V::Bottom ? 0
                        : label.vAlign() == V::Top  ? dims.height - h
                                                    : (dims.height - h) / 2;
        const eg::Vec2 a = label.toWorld({x, y});
        const eg::Vec2 b = label.toWorld({x + w, y + h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    static const eg::Node* boxOf(const eg::TextNode* label, const eg::Node* root) {
        const eg::Vec2 anchor = label->worldPosition();
        const eg::Node* best = nullptr;
        const auto consider = [&](const eg::Node* node) {
            const eg::Rect box = worldBox(node);
            if (node->isVisible() && area(box) > 1.0f && box.contains(anchor) &&
                (best == nullptr || area(box) < area(worldBox(best)))) {
                best = node;
            }
        };
        for (const eg::Node* node = label; node != nullptr; node = node->parent()) {
            if (node != label) {
                consider(node);
            }
            if (node == root || node->parent() == nullptr) {
                break;
            }
            for (const eg::Node* sibling : node->parent()->children()) {
                if (sibling != node && isPicture(sibling)) {
                    consider(sibling);
                }
            }
        }
        return best;
    }

    // Every shown label with text under `root` keeps its drawn text within its box (and a
    // label with dimensions its wrapped text within them); returns how many were checked.
    static int checkInsideBoxes(eg::Node* root, const std::string& screen) {
        int checked = 0;
        for (eg::TextNode* label : shownLabels(root)) {
            ++checked;
            SCOPED_TRACE(screen + ": \"" + label->text() + "\"");
            const eg::Size dims = label->dimensions();
            if (dims.width > 0 && dims.height > 0) {
                EXPECT_LE(wrappedHeight(*label), dims.height + 0.5f);
            }
            const eg::Node* box = boxOf(label, root);
            EXPECT_NE(box, nullptr) << "no box holds the label";
            if (box != nullptr) {
                EXPECT_TRUE(inside(drawnBox(*label), worldBox(box)))
                    << describe(drawnBox(*label)) << " leaves its box " << describe(worldBox(box));
            }
        }
        return checked;
    }

    // No shown label's drawn text runs into a shown picture under `root` that is not where it
    // sits. The label sits on the last picture drawn before it that holds its anchor (a
    // ribbon, button, row or pill); pictures drawn before that one lie under it and do not
    // count, nor do the label's parents. Catches a title grown into the buttons beside it, a
    // number grown over its icon, a badge over a caption. Returns how many labels were checked.
    static int checkClearOfPictures(eg::Node* root, const std::string& screen) {
        std::vector<const eg::Node*> drawn;
        collectInDrawOrder(root, root, drawn);
        int checked = 0;
        for (std::size_t at = 0; at < drawn.size(); ++at) {
            const auto* label = dynamic_cast<const eg::TextNode*>(drawn[at]);
            if (label == nullptr || label->text().empty()) {
                continue;
            }
            ++checked;
            const eg::Vec2 anchor = label->worldPosition();
            std::size_t floor = 0;
            for (std::size_t below = 0; below < at; ++below) {
                if (isPicture(drawn[below]) && worldBox(drawn[below]).contains(anchor)) {
                    floor = below;
                }
            }
            const eg::Rect text = drawnBox(*label);
            for (std::size_t other = floor; other < drawn.size(); ++other) {
                const eg::Node* picture = drawn[other];
                if (!isPicture(picture) || worldBox(picture).contains(anchor) ||
                    isAncestor(picture, label)) {
                    continue;
                }
                EXPECT_FALSE(overlaps(text, worldBox(picture)))
                    << screen << ": \"" << label->text() << "\" " << describe(text) << " runs into "
                    << picture->name() << " " << describe(worldBox(picture));
            }
        }
        return checked;
    }

private:
    // Shown nodes with a size under `root` in drawing order (children with a negative z below
    // their parent), `root` itself left out.
    static void collectInDrawOrder(const eg::Node* node, const eg::Node* root,
                                   std::vector<const eg::Node*>& out) {
        if (!node->isVisible() || node->opacity() == 0) {
            return;
        }
        const auto& children = node->children();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
            collectInDrawOrder(children[i], root, out);
        }
        if (node != root && area(worldBox(node)) > 1.0f) {
            out.push_back(node);
        }
        for (; i < children.size(); ++i) {
            collectInDrawOrder(children[i], root, out);
        }
    }
    static bool isAncestor(const eg::Node* node, const eg::Node* of) {
        for (const eg::Node* up = of->parent(); up != nullptr; up = up->parent()) {
            if (up == node) {
                return true;
            }
        }
        return false;
    }
    // More than a sliver in common (antialiased edges and glyph side bearings touch).
    static bool overlaps(const eg::Rect& a, const eg::Rect& b) {
        constexpr float kSlack = 2.0f;
        const float w = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width) -
                        std::max(a.origin.x, b.origin.x);
        const float h = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height) -
                        std::max(a.origin.y, b.origin.y);
        return w > kSlack && h > kSlack;
    }
    static bool isPicture(const eg::Node* node) {
        return dynamic_cast<const eg::SliceImage*>(node) != nullptr ||
               dynamic_cast<const eg::ImageNode*>(node) != nullptr ||
               dynamic_cast<const eg::PushButton*>(node) != nullptr;
    }
    static float area(const eg::Rect& r) { return r.size.width * r.size.height; }
    static bool inside(const eg::Rect& text, const eg::Rect& room) {
        constexpr float kSlack = 1.0f;
        return text.origin.x >= room.origin.x - kSlack && text.origin.y >= room.origin.y - kSlack &&
               text.origin.x + text.size.width <= room.origin.x + room.size.width + kSlack &&
               text.origin.y + text.size.height <= room.origin.y + room.size.height + kSlack;
    }
    static std::string describe(const eg::Rect& r) {
        return std::to_string(static_cast<int>(r.origin.x)) + "," +
               std::to_string(static_cast<int>(r.origin.y)) + " " +
               std::to_string(static_cast<int>(r.size.width)) + "x" +
               std::to_string(static_cast<int>(r.size.height));
    }
};

}  // namespace testsupport
