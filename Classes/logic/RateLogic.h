#pragma once

#include <memory>

// Decides when the game asks for a rating and pays the rate reward. Not written yet: it
// never asks.
class RateLogic {
public:
    static std::shared_ptr<RateLogic> create();

    // Queues the rating prompt when it is due; never yet.
    void showRateIfNeeded();
};
