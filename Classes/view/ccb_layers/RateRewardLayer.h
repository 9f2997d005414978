#pragma once

#include "view/ccb_layers/CashRewardLayer.h"

// The thank-you for rating: the rate reward and one collect button.
class RateRewardLayer : public CashRewardLayer {
protected:
    int rewardCash() const override;
    void pay() override;
};
