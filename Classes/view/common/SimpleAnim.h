#pragma once

#include <functional>

#include "engine/core/Vec2.h"

namespace eg {
class Node;
}

// The one flight every flying reward shares: a letter into the extra-word jar, coins into the
// cash counter, a point into the daily score bar. The path is straight; the pace follows an
// eased cubic curve, so a sprite leaves slowly and lands quickly. Counters the flights land in
// then count to their new value the same way.
class SimpleAnim {
public:
    static constexpr float FLY_DURATION = 0.8f;
    static constexpr float FLY_EASE_RATE = 1.2f;
    // With reduced motion a flight is only a fade at its end point, this long.
    static constexpr float FADE_DURATION = 0.3f;
    // How long the parent is kept alive after a flight arrived.
    static constexpr float KEEP_PARENT_TIME = 3.0f;

    // Flies `node` inside `parent` from `from` to `to` (world points) after `delay` seconds,
    // and removes it at arrival. Returns the flight's whole duration (delay + flight). With
    // reduced motion the node shows at `to` and fades out there instead.
    static float playFly(eg::Node* node, eg::Node* parent, eg::Vec2 from, eg::Vec2 to, float delay);

    // After `delay` seconds, calls `started` (when given), then shows the values from `from`
    // to `to` through `show` over `duration` seconds, fast at first and slowing down by
    // `easeRate`. The count runs on a child of `owner`, so it stops with it.
    static void playCount(eg::Node* owner, float delay, float duration, float easeRate, int from,
                          int to, std::function<void(int value)> show,
                          std::function<void()> started = nullptr);
};
