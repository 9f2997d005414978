#pragma once

#include <memory>

// Pays for watched rewarded videos and caps them per day. Not written yet: initialising it
// sets nothing up and no video pays.
class RewardedVideoLogic {
public:
    static std::shared_ptr<RewardedVideoLogic> create();

    void init();
    // Whether the puzzle screen offers a video now; no video pays yet, so it never does.
    bool isShowRewardedVideo() const;
};
