#pragma once

#include <string>

// What stands in for the video while a simulated ad plays: something full-screen over the
// running scene, so a player (or a screenshot) can see that an ad is on.
class AdPlaceholder {
public:
    virtual ~AdPlaceholder() = default;
    virtual void show(const std::string& ad, float seconds) = 0;
    virtual void hide() = 0;
};
