#pragma once

#include <optional>
#include <vector>

#include "engine/core/Rect.h"

namespace eg {
class Node;
}  // namespace eg

// Which buttons of a screen a key may press, and in what order the keyboard visits them: the
// push buttons and menu items under a root that a tap could reach now (shown, enabled, inside
// every clipping view around them and inside the window, and not a catcher of stray taps over
// the whole window), in reading order — rows from the top down, each row left to right.
class FocusOrder {
public:
    // Centres closer than this (design points) in height count as one row.
    static constexpr float ROW_TOLERANCE = 24.0f;

    // The pressable buttons and menu items under `root`, in reading order.
    static std::vector<eg::Node*> of(eg::Node* root);
    // `node` is a button or menu item under `root` that a tap could press now.
    static bool isPressable(const eg::Node* node, const eg::Node* root);
    // `node` and every parent up to `root` are visible.
    static bool isShownUnder(const eg::Node* node, const eg::Node* root);
    // Presses `node` as a tap would; false when it is neither a button nor a menu item.
    static bool press(eg::Node* node);
    // The node's box in world space (the axis-aligned box around its transformed content).
    static eg::Rect worldBox(const eg::Node* node);
};
