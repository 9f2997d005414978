#include "logic/RateLogic.h"

#include "Platform/QXPlatformUtil.h"
#include "base/GameRuntime.h"
#include "engine/nodes/Node.h"
#include "store/ClientStoreData.h"
#include "store/UserData.h"
#include "view/common/ViewManager.h"

std::shared_ptr<RateLogic> RateLogic::create() {
    return std::make_shared<RateLogic>();
}

void RateLogic::showRateIfNeeded() {}

void RateLogic::rate() {
    QXPlatformUtil::RateApp();
    std::shared_ptr<UserData> user =
        GameRuntime::GetInstance()->getClientStoreData()->getUserData();
    if (user->isRated()) {
        return;
    }
    user->setRated(true);
    if (eg::Node* root = ViewManager::GetInstance()->getRootNode()) {
        root->once(REWARD_DELAY, REWARD_TIMER,
                   [](float) { ViewManager::GetInstance()->showRateReward(); });
    }
}
