#pragma once

#include "engine/core/Object.h"
#include "engine/nodes/Node.h"
#include "host/BannerView.h"

// The simulated banner on screen: a light strip across the bottom of the window, over
// everything the game draws but below a full-screen ad, plainly marked as a simulated ad. As a
// real banner does, it takes the touches that land on it, and only those.
class NodeBannerStrip : public BannerView {
public:
    static constexpr int kZOrder = (1 << 30) - 1;
    // Low enough to leave the puzzle's tool buttons and tray free on a 540 x 960 window.
    static constexpr float kHeight = 50.0f;
    // The strip's colours, for screenshots.
    static constexpr eg::Color3B kBackground{236, 239, 245};
    static constexpr eg::Color3B kBadge{255, 196, 0};

    void show() override;
    void hide() override;

    // The strip while shown, else null.
    eg::Node* strip() const { return strip_.get(); }

private:
    eg::Retained<eg::Node> strip_;
};
