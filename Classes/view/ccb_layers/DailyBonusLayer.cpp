#include "view/ccb_layers/DailyBonusLayer.h"

#include "base/GameRuntime.h"
#include "engine/nodes/Node.h"
#include "logic/DailyBonusLogic.h"
#include "logic/LogicManager.h"
#include "logic/TurnOnNotificationLogic.h"
#include "view/common/ViewManager.h"

namespace {

std::shared_ptr<LogicManager> logics() {
    return GameRuntime::GetInstance()->getLogicManager();
}

}  // namespace

int DailyBonusLayer::rewardCash() const {
    return logics()->getDailyBonusLogic()->getTodayReward();
}

void DailyBonusLayer::pay() {
    logics()->getDailyBonusLogic()->claim();
}

// The dialog leaves the scene as soon as it has closed, so the timer runs on the views' root.
void DailyBonusLayer::afterCollect() {
    if (eg::Node* root = ViewManager::GetInstance()->getRootNode()) {
        root->once(NOTIFICATION_DELAY, NOTIFICATION_TIMER,
                   [](float) { logics()->getTurnOnNotificationLogic()->check(); });
    }
}
