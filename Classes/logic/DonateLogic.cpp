#include "logic/DonateLogic.h"

std::shared_ptr<DonateLogic> DonateLogic::create() {
    return std::make_shared<DonateLogic>();
}

void DonateLogic::registerEvents() {}

void DonateLogic::unRegisterEvents() {}
