/*
 * Supplies the amount and the payment that CashRewardLayer leaves open, both from the rate logic:
 * getRewardCash() and collect().
 */
#include "view/ccb_layers/RateRewardLayer.h"

#include "base/GameRuntime.h"
#include "logic/LogicManager.h"
#include "logic/RateLogic.h"

namespace {

std::shared_ptr<RateLogic> rating() {
    return GameRuntime::GetInstance()->getLogicManager()->getRateLogic();
}

}  // namespace

int RateRewardLayer::rewardCash() const {
    return rating()->getRewardCash();
}

void RateRewardLayer::pay() {
    rating()->collect();
}
