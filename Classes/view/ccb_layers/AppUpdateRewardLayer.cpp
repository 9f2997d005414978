/*
 * Gives the shared reward dialog its amount and its payment, both taken from the version update
 * logic; the base class decides when each is called.
 */
#include "view/ccb_layers/AppUpdateRewardLayer.h"

#include "base/GameRuntime.h"
#include "logic/LogicManager.h"
#include "logic/VersionUpdateLogic.h"

namespace {

std::shared_ptr<VersionUpdateLogic> versions() {
    return GameRuntime::GetInstance()->getLogicManager()->getVersionUpdateLogic();
}

}  // namespace

int AppUpdateRewardLayer::rewardCash() const {
    return versions()->getAppUpdateRewardCash();
}

void AppUpdateRewardLayer::pay() {
    versions()->collectAppUpdateRewardCash();
}
