#include "view/common/FocusOrder.h"

#include <algorithm>
#include <utility>

#include "engine/app/Stage.h"
#include "engine/controls/PushButton.h"
#include "engine/controls/TapItem.h"
#include "engine/controls/TapMenu.h"
#include "engine/controls/VScroller.h"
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

// A tap on the button stops with it (menu items always keep the touches they take).
bool keepsTouches(const eg::Node* node) {
    const auto* button = dynamic_cast<const eg::PushButton*>(node);
    return button == nullptr || button->swallowTouches();
}

eg::Vec2 centreOf(const eg::Node* node) {
    return node->toWorld({node->contentSize().width * 0.5f, node->contentSize().height * 0.5f});
}

eg::Rect visibleWindow() {
    const eg::Stage& stage = eg::Stage::instance();
    return {stage.visibleOrigin(), stage.visibleSize()};
}

// The node's centre lies in the window and in every clipping view around it, scrolling
// lists aside when `listsScroll` (their rows out of view can be scrolled in).
bool centreIsShown(const eg::Node* node, bool listsScroll) {
    const eg::Vec2 centre = centreOf(node);
    bool inList = false;
    for (const eg::Node* up = node->parent(); up != nullptr; up = up->parent()) {
        const std::optional<eg::Rect> clip = up->clipRect();
        const bool list = dynamic_cast<const eg::VScroller*>(up) != nullptr;
        inList = inList || list;
        if (clip && !(listsScroll && list) && !clip->contains(up->toLocal(centre))) {
            return false;
        }
    }
    return (listsScroll && inList) || visibleWindow().contains(centre);
}

bool coversTheWindow(const eg::Node* node) {
    const eg::Rect box = FocusOrder::worldBox(node);
    const eg::Rect window = visibleWindow();
    return box.minX() <= window.minX() && box.minY() <= window.minY() &&
           box.maxX() >= window.maxX() && box.maxY() >= window.maxY();
}

// The shown, enabled buttons and menu items under `root`, in drawing order (children with a
// negative z below their parent, as the renderer and the input routing order them).
void collectInDrawOrder(eg::Node* node, const eg::Node* root, std::vector<eg::Node*>& out) {
    if (!node->isVisible()) {
        return;
    }
    const auto& children = node->children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        collectInDrawOrder(children[i], root, out);
    }
    if (FocusOrder::isPressable(node, root)) {
        out.push_back(node);
    }
    for (; i < children.size(); ++i) {
        collectInDrawOrder(children[i], root, out);
    }
}

// A button drawn after `buttons[index]` that keeps its touches lies over its centre.
bool isCovered(const std::vector<eg::Node*>& buttons, std::size_t index) {
    const eg::Node* node = buttons[index];
    if (!centreIsShown(node, false)) {
        // A list row out of view: it is judged once scrolled in.
        return false;
    }
    const eg::Vec2 centre = centreOf(node);
    for (std::size_t above = index + 1; above < buttons.size(); ++above) {
        const eg::Node* other = buttons[above];
        if (keepsTouches(other) && centreIsShown(other, false) &&
            FocusOrder::worldBox(other).contains(centre)) {
            return true;
        }
    }
    return false;
}

// Reading order: highest first; then each run of centres within the tolerance of its row's
// first centre is one row, read left to right.
void sortInReadingOrder(std::vector<std::pair<eg::Rect, eg::Node*>>& boxes) {
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const auto& a, const auto& b) { return a.first.midY() > b.first.midY(); });
    for (auto row = boxes.begin(); row != boxes.end();) {
        const float top = row->first.midY();
        auto end = std::find_if(row, boxes.end(), [top](const auto& box) {
            return top - box.first.midY() > FocusOrder::ROW_TOLERANCE;
        });
        std::stable_sort(
            row, end, [](const auto& a, const auto& b) { return a.first.midX() < b.first.midX(); });
        row = end;
    }
}

}  // namespace

std::vector<eg::Node*> FocusOrder::of(eg::Node* root) {
    std::vector<eg::Node*> drawn;
    if (root->isVisible()) {
        collectInDrawOrder(root, root, drawn);
    }
    std::vector<std::pair<eg::Rect, eg::Node*>> boxes;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        eg::Node* node = drawn[i];
        if (centreIsShown(node, true) && !coversTheWindow(node) && !isCovered(drawn, i)) {
            boxes.emplace_back(worldBox(node), node);
        }
    }
    sortInReadingOrder(boxes);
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
    return size.width > 0.0f && size.height > 0.0f && isShownUnder(node, root);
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

void FocusOrder::bringIntoView(eg::Node* node) {
    for (eg::Node* up = node->parent(); up != nullptr; up = up->parent()) {
        auto* list = dynamic_cast<eg::VScroller*>(up);
        if (list == nullptr) {
            continue;
        }
        const eg::Rect box = worldBox(node);
        const float low = list->toLocal(box.origin).y;
        const float high = list->toLocal({box.maxX(), box.maxY()}).y;
        const float view = list->viewSize().height;
        // Moving the container up by `shift` moves the row up as much.
        float shift = 0.0f;
        if (low < 0.0f) {
            shift = -low;
        } else if (high > view) {
            shift = view - high;
        }
        eg::Node* container = list->container();
        container->stopActions();
        const float y =
            std::clamp(container->position().y + shift, list->minOffset(), list->maxOffset());
        container->setPosition({container->position().x, y});
    }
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
