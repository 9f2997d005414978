/*
 * Tells CashRewardLayer what a watched video is worth and how to pay it: the video logic's pending
 * reward, paid by claiming it.
 */
#include "view/ccb_layers/RewardedVideoDoneLayer.h"

#include "base/GameRuntime.h"
#include "logic/LogicManager.h"
#include "logic/RewardedVideoLogic.h"

namespace {

std::shared_ptr<RewardedVideoLogic> videos() {
    return GameRuntime::GetInstance()->getLogicManager()->getRewardedVideoLogic();
}

}  // namespace

int RewardedVideoDoneLayer::rewardCash() const {
    return videos()->getPendingReward();
}

void RewardedVideoDoneLayer::pay() {
    videos()->claim();
}
