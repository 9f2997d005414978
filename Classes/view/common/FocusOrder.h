#pragma once

#include <optional>
#include <vector>

#include "engine/core/Rect.h"

namespace eg {
class Node;
}  // namespace eg

// Which buttons of a screen a key may press, and in what order the keyboard visits them: the
// push buttons and menu items under a root that a tap could reach now, in reading order — rows
// from the top down, each row left to right. Reachable means shown, enabled, inside the window
// and inside every clipping view around it (a scrolling list's rows out of its view count: the
// list scrolls to the one focused), and not covered by a button drawn above it that keeps its
// touches (an open menu's backdrop covers the screen under it). A button over the whole window
// catches stray taps and is never one a player aims at.
class FocusOrder {
public:
    // Centres closer than this (design points) in height count as one row.
    static constexpr float ROW_TOLERANCE = 24.0f;

    // The reachable buttons and menu items under `root`, in reading order.
    static std::vector<eg::Node*> of(eg::Node* root);
    // `node` is a button or menu item, shown under `root` and enabled (reachable or not).
    static bool isPressable(const eg::Node* node, const eg::Node* root);
    // `node` and every parent up to `root` are visible.
    static bool isShownUnder(const eg::Node* node, const eg::Node* root);
    // Presses `node` as a tap would; false when it is neither a button nor a menu item.
    static bool press(eg::Node* node);
    // Scrolls the lists around `node` so that its centre is in their views.
    static void bringIntoView(eg::Node* node);
    // The node's box in world space (the axis-aligned box around its transformed content).
    static eg::Rect worldBox(const eg::Node* node);
};
