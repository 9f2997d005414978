#include "view/common/FocusOrder.h"

#include <algorithm>

#include "engine/app/Stage.h"
#include "engine/controls/PushButton.h"
#include "engine/controls/TapItem.h"
#include "engine/controls/TapMenu.h"
#include "engine/nodes/Node.h"

namespace {

bool isEnabled(const eg::Node* node) {
    if (const auto* button = dynamic_cast<const eg::PushButton*>(node)) {
        return button->isEnabled();
    }
    if (const auto* item = dynamic_cast<const eg::TapItem*>(node)) {
        const auto* menu = dynamic_cast<const eg::TapMenu*>(item->parent());
        return item->isEnabled() && (menu == nullptr || menu->isEnabled());
    }
    return false;
}

// A tap reaches the node's centre: every clipping view around it shows that point, and so
// does the visible part of the window.
bool centreIsShown(const eg::Node* node) {
    const eg::Vec2 centre =
        node->toWorld({node->contentSize().width * 0.5f, node->contentSize().height * 0.5f});
    for (const eg::Node* up = node->parent(); up != nullptr; up = up->parent()) {
        const std::optional<eg::Rect> clip = up->clipRect();
        if (clip && !clip->contains(up->toLocal(centre))) {
            return false;
        }
    }
    const eg::Stage& stage = eg::Stage::instance();
    return eg::Rect{stage.visibleOrigin(), stage.visibleSize()}.contains(centre);
}

// A button over the whole visible window catches stray taps (the puzzle's idle-hint reset);
// it is not one a player aims at.
bool coversTheWindow(const eg::Node* node) {
    const eg::Stage& stage = eg::Stage::instance();
    const eg::Rect box = FocusOrder::worldBox(node);
    const eg::Vec2 origin = stage.visibleOrigin();
    const eg::Size size = stage.visibleSize();
    return box.minX() <= origin.x && box.minY() <= origin.y &&
           box.maxX() >= origin.x + size.width && box.maxY() >= origin.y + size.height;
}

void collect(eg::Node* node, const eg::Node* root, std::vector<eg::Node*>& out) {
    if (!node->isVisible()) {
        return;
    }
    if (FocusOrder::isPressable(node, root)) {
        out.push_back(node);
    }
    for (eg::Node* child : node->children()) {
        collect(child, root, out);
    }
}

}  // namespace

std::vector<eg::Node*> FocusOrder::of(eg::Node* root) {
    std::vector<eg::Node*> found;
    collect(root, root, found);
    std::vector<std::pair<eg::Rect, eg::Node*>> boxes;
    boxes.reserve(found.size());
    for (eg::Node* node : found) {
        boxes.emplace_back(worldBox(node), node);
    }
    // Highest first; then each run of centres within the tolerance of its row's first centre
    // is one row, read left to right.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const auto& a, const auto& b) { return a.first.midY() > b.first.midY(); });
    for (auto row = boxes.begin(); row != boxes.end();) {
        const float top = row->first.midY();
        auto end = std::find_if(row, boxes.end(), [top](const auto& box) {
            return top - box.first.midY() > ROW_TOLERANCE;
        });
        std::stable_sort(
            row, end, [](const auto& a, const auto& b) { return a.first.midX() < b.first.midX(); });
        row = end;
    }
    std::vector<eg::Node*> ordered;
    ordered.reserve(boxes.size());
    for (const auto& [box, node] : boxes) {
        ordered.push_back(node);
    }
    return ordered;
}

bool FocusOrder::isShownUnder(const eg::Node* node, const eg::Node* root) {
    for (; node != nullptr && node != root; node = node->parent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return node == root;
}

bool FocusOrder::isPressable(const eg::Node* node, const eg::Node* root) {
    if (node == nullptr || !isEnabled(node)) {
        return false;
    }
    const eg::Size size = node->contentSize();
    return size.width > 0.0f && size.height > 0.0f && root->isVisible() &&
           isShownUnder(node, root) && centreIsShown(node) && !coversTheWindow(node);
}

bool FocusOrder::press(eg::Node* node) {
    if (auto* button = dynamic_cast<eg::PushButton*>(node)) {
        button->sendEvents(eg::PushButton::TOUCH_UP_INSIDE);
        return true;
    }
    if (auto* item = dynamic_cast<eg::TapItem*>(node)) {
        item->activate();
        return true;
    }
    return false;
}

eg::Rect FocusOrder::worldBox(const eg::Node* node) {
    const eg::Size size = node->contentSize();
    const eg::Vec2 corners[] = {node->toWorld({0.0f, 0.0f}), node->toWorld({size.width, 0.0f}),
                                node->toWorld({0.0f, size.height}),
                                node->toWorld({size.width, size.height})};
    eg::Vec2 low = corners[0];
    eg::Vec2 high = corners[0];
    for (const eg::Vec2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}
