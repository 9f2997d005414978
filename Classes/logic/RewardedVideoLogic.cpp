#include "logic/RewardedVideoLogic.h"

std::shared_ptr<RewardedVideoLogic> RewardedVideoLogic::create() {
    return std::make_shared<RewardedVideoLogic>();
}

void RewardedVideoLogic::init() {}

bool RewardedVideoLogic::isShowRewardedVideo() const {
    return false;
}
