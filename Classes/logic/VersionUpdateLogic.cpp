#include "logic/VersionUpdateLogic.h"

std::shared_ptr<VersionUpdateLogic> VersionUpdateLogic::create() {
    return std::make_shared<VersionUpdateLogic>();
}

void VersionUpdateLogic::check() {}

void VersionUpdateLogic::registerEvents() {}

void VersionUpdateLogic::unRegisterEvents() {}
