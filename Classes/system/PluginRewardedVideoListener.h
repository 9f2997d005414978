#pragma once

// What the rewarded-video wrapper tells the game: a video began, it ended, and (after it ended)
// that the player earned its reward.
class PluginRewardedVideoListener {
public:
    virtual ~PluginRewardedVideoListener() = default;
    virtual void onRewarded() = 0;
    virtual void onVideoBegin() = 0;
    virtual void onVideoEnd() = 0;
};
