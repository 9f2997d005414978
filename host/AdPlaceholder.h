#pragma once

#include <functional>
#include <string>

// What stands in for the video while a simulated ad plays: something full-screen over the
// running scene, so a player (or a screenshot) can see that an ad is on. The player may cut
// the ad short: `end(true)` plays it to its end at once, `end(false)` closes it early.
class AdPlaceholder {
public:
    using End = std::function<void(bool toTheEnd)>;

    virtual ~AdPlaceholder() = default;
    virtual void show(const std::string& ad, float seconds, End end) = 0;
    virtual void hide() = 0;
};
