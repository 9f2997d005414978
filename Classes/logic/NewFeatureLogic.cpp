#include "logic/NewFeatureLogic.h"

std::shared_ptr<NewFeatureLogic> NewFeatureLogic::create() {
    return std::make_shared<NewFeatureLogic>();
}

void NewFeatureLogic::registerEvents() {}

void NewFeatureLogic::unRegisterEvents() {}
