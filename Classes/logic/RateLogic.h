#pragma once

#include <memory>

// Decides when the game asks for a rating and pays the rate reward. The prompt comes when a
// player who has not rated starts a regular level that is their newest and one of the
// configured rate levels; it waits in the pop-up queue behind any other prompt. Rating sends
// the player to the store's rating page, and the first time the reward is offered a second
// later.
class RateLogic {
public:
    // How long after sending the player to the rating page the reward dialog opens.
    static constexpr float REWARD_DELAY = 1.0f;
    static constexpr const char* REWARD_TIMER = "DelayShowRateReward";

    static std::shared_ptr<RateLogic> create();

    // Whether the rating prompt is due for the puzzle in play; never without one.
    bool isNeedToShowRate() const;
    // Queues the rating prompt when it is due; true when it did.
    bool showRateIfNeeded();
    // Sends the player to the store's rating page; the first time, the rate reward is offered
    // a second later.
    void rate();
    int getRewardCash() const;
    // Pays the rate reward.
    void collect();
};
