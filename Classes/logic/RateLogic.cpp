#include "logic/RateLogic.h"

std::shared_ptr<RateLogic> RateLogic::create() {
    return std::make_shared<RateLogic>();
}

void RateLogic::showRateIfNeeded() {}
