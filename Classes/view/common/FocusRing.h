#pragma once

#include <functional>

#include "engine/core/Rect.h"
#include "engine/nodes/Node.h"

// The keyboard focus marker: a frame drawn around the focused button, a bright band between
// two dark ones, so that it stands out on light and dark faces alike (the high-contrast tiles
// included). Every frame it asks `target` for the box to surround (world space) and hides
// when there is none.
class FocusRing : public eg::Node {
public:
    // Points between the button's box and the inside of the frame, and the bands' widths.
    static constexpr float GAP = 4.0f;
    static constexpr float DARK_WIDTH = 2.0f;
    static constexpr float BRIGHT_WIDTH = 4.0f;
    static constexpr eg::Color3B DARK{20, 20, 20};
    static constexpr eg::Color3B BRIGHT{255, 200, 0};

    using Target = std::function<const eg::Node*()>;

    bool init() override;
    void setTarget(Target target) { m_target = std::move(target); }
    void update(float dt) override;
    // Places the frame around `worldBox` at once (the next frame follows the target again).
    void surround(const eg::Rect& worldBox);

private:
    // Frame `index` (0 outer dark, 1 bright, 2 inner dark) around `box`, in this node's space.
    void placeBand(int index, const eg::Rect& box, float outset, float width);

    Target m_target;
};
