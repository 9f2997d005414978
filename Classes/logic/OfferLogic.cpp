#include "logic/OfferLogic.h"

std::shared_ptr<OfferLogic> OfferLogic::create() {
    return std::make_shared<OfferLogic>();
}

void OfferLogic::registerEvents() {}

void OfferLogic::unRegisterEvents() {}
