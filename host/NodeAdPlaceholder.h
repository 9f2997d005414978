#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/nodes/Node.h"
#include "host/AdPlaceholder.h"

// The simulated video on screen: an opaque dark layer over the running scene, marked as a
// simulated ad, saying which ad plays, for how long and which keys cut it short (Enter: to
// its end, Esc: close now). It takes every touch and every key while it is up, as a real
// full-screen video would, so nothing below reacts until the ad closes.
class NodeAdPlaceholder : public AdPlaceholder {
public:
    // Above anything the game puts in a scene.
    static constexpr int kZOrder = 1 << 30;

    void show(const std::string& ad, float seconds, End end) override;
    void hide() override;

    // The layer while shown, else null.
    eg::Node* curtain() const { return curtain_.get(); }

private:
    void onKey(int code);

    eg::Retained<eg::Node> curtain_;
    End end_;
};
