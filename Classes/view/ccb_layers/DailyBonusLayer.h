#pragma once

#include "view/ccb_layers/CashRewardLayer.h"

// The daily bonus pop-up: today's amount and one claim button. Claiming pays it, flies the coin
// and closes; a moment later the game may ask to switch notifications on.
class DailyBonusLayer : public CashRewardLayer {
public:
    // How long after the claim the notification question may come, and its timer's key.
    static constexpr float NOTIFICATION_DELAY = 1.5f;
    static constexpr const char* NOTIFICATION_TIMER = "turnon_notification";

protected:
    int rewardCash() const override;
    void pay() override;
    const char* collectCallback() const override { return "onClaim"; }
    const char* collectButton() const override { return "claim"; }
    void afterCollect() override;
};
