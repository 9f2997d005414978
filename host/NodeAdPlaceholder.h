#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/nodes/Node.h"
#include "host/AdPlaceholder.h"

// The simulated video on screen: an opaque dark layer over the running scene, with a label
// saying which ad plays and for how long. It takes every touch while it is up, as a real
// full-screen video would, so nothing below reacts until the ad closes.
class NodeAdPlaceholder : public AdPlaceholder {
public:
    // Above anything the game puts in a scene.
    static constexpr int kZOrder = 1 << 30;

    void show(const std::string& ad, float seconds) override;
    void hide() override;

    // The layer while shown, else null.
    eg::Node* curtain() const { return curtain_.get(); }

private:
    eg::Retained<eg::Node> curtain_;
};
