#include "logic/GuideLogic.h"

std::shared_ptr<GuideLogic> GuideLogic::create() {
    return std::make_shared<GuideLogic>();
}

void GuideLogic::init() {}

void GuideLogic::registerEvents() {}

void GuideLogic::unRegisterEvents() {}
