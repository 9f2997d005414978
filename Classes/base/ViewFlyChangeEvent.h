#pragma once

#include <cstdint>

#include "base/UIDataChangeEvent.h"
#include "engine/core/Vec2.h"

namespace eg {
class Node;
}

// Asks the cash counter to fly coins to itself from wherever the reward was shown. The sender
// says where the flight starts, which node the flying sprites join (may be null), how many
// there are and how long to wait before they start.
class ViewFlyChangeEvent : public UIDataChangeEvent {
public:
    ViewFlyChangeEvent(Type eventType, const eg::Vec2& from, eg::Node* parent, std::int32_t count,
                       float delay)
        : UIDataChangeEvent(eventType),
          startPos(from),
          parentNode(parent),
          spriteCount(count),
          startDelay(delay) {}
    ~ViewFlyChangeEvent() override;

    // One coin from where `start` stands, at once and into no particular parent: how a reward
    // shown on a screen reaches the cash counter. Nothing without a node.
    static void flyOneCoinFrom(const eg::Node* start);

    eg::Vec2 startPos;     // world coordinates
    eg::Node* parentNode;  // not owned; may be null
    std::int32_t spriteCount;
    float startDelay;  // seconds
};
