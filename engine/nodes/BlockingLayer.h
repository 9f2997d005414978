#pragma once

#include "engine/nodes/SolidLayer.h"

namespace eg {

// A full-screen colour layer that claims and swallows every touch landing on it, so nothing
// below it reacts while it is up (an ad curtain, a modal panel's shade). Controls added above
// it still get their touches first.
class BlockingLayer : public SolidLayer {
public:
    explicit BlockingLayer(Color4B color) : SolidLayer(color) {}

    bool init() override;
    bool touchBegan(const Touch&) override { return true; }
};

}  // namespace eg
