#include "logic/TurnOnNotificationLogic.h"

#include "Platform/QXPlatformUtil.h"
#include "base/GameRuntime.h"
#include "base/TimeHelper.h"
#include "logic/LogicManager.h"
#include "logic/SettingLogic.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "view/common/QXConfirmLayer.h"

namespace {

std::shared_ptr<ExtraData> extra() {
    return GameRuntime::GetInstance()->getClientStoreData()->getExtraData();
}

}  // namespace

std::shared_ptr<TurnOnNotificationLogic> TurnOnNotificationLogic::create() {
    return std::make_shared<TurnOnNotificationLogic>();
}

void TurnOnNotificationLogic::check() {
    if (QXPlatformUtil::GetIapPlatform() != "ios" ||
        extra()->getLastSuggestTurnNotificaitonTime() != 0) {
        return;
    }
    QXConfirmLayer::Show(QUESTION, [this](bool yes) {
        if (yes) {
            turnOn();
        }
    });
}

void TurnOnNotificationLogic::turnOn() {
    extra()->setLastSuggestTurnNotificaitonTime(QXGetCurrentSeconds());
    QXPlatformUtil::registerNotificaiton();
    GameRuntime::GetInstance()->getLogicManager()->getSettingLogic()->turnOnNotification();
}
