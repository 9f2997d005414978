#pragma once

#include "view/ccb_layers/CashRewardLayer.h"

// The one-time reward for moving the player's data to the replacement app, shown in the new
// app once the data has arrived.
class AppUpdateRewardLayer : public CashRewardLayer {
protected:
    int rewardCash() const override;
    void pay() override;
};
