#include "logic/AdLogic.h"

std::shared_ptr<AdLogic> AdLogic::create() {
    return std::make_shared<AdLogic>();
}

void AdLogic::init() {}
