#pragma once

#include <memory>

// Decides when the game asks for a rating and pays the rate reward. So far the player can
// rate from the settings; the game never asks by itself yet.
class RateLogic {
public:
    // How long after sending the player to the rating page the reward dialog opens.
    static constexpr float REWARD_DELAY = 1.0f;
    static constexpr const char* REWARD_TIMER = "DelayShowRateReward";

    static std::shared_ptr<RateLogic> create();

    // Queues the rating prompt when it is due; never yet.
    void showRateIfNeeded();
    // Sends the player to the store's rating page; the first time, the rate reward is offered
    // a second later.
    void rate();
};
