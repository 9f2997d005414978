#include "logic/DailyBonusLogic.h"

std::shared_ptr<DailyBonusLogic> DailyBonusLogic::create() {
    return std::make_shared<DailyBonusLogic>();
}

void DailyBonusLogic::check() {}

void DailyBonusLogic::registerEvents() {}

void DailyBonusLogic::unRegisterEvents() {}
