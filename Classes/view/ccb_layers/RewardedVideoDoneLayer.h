#pragma once

#include "view/ccb_layers/CashRewardLayer.h"

// The reward of a rewarded video watched to its end: the amount the video logic drew for this
// video, collected once (Enter and Esc collect: the dialog has no other way out).
class RewardedVideoDoneLayer : public CashRewardLayer {
protected:
    int rewardCash() const override;
    void pay() override;
};
