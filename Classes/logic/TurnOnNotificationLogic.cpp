/*
 * Asks the player on one platform to turn on notifications, as long as no time of asking is
 * stored. A yes stores the time, registers with the platform and turns on the game's own switch.
 */
#include "logic/TurnOnNotificationLogic.h"

#include <string>

#include "Platform/QXPlatformUtil.h"
#include "base/GameRuntime.h"
#include "base/QXClock.h"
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

bool TurnOnNotificationLogic::isDue(const std::string& platform, int lastAsked) {
    return platform == ASKING_PLATFORM && lastAsked == 0;
}

void TurnOnNotificationLogic::check() {
    if (!isDue(QXPlatformUtil::GetIapPlatform(), extra()->getLastSuggestTurnNotificaitonTime())) {
        return;
    }
    // The dialog may outlive this object, so its callback holds a weak pointer and does nothing
    // once the object is gone. This works only for an object owned by a shared pointer, as create
    // makes it.
    std::weak_ptr<TurnOnNotificationLogic> weak = weak_from_this();
    QXConfirmLayer::Show(TURN_ON_FILE, [weak](bool confirmed) {
        const auto self = weak.lock();
        if (confirmed && self) {
            self->turnOn();
        }
    });
}

void TurnOnNotificationLogic::turnOn() {
    // Reached only on a yes; declining stores nothing here, so a later check can ask again.
    extra()->setLastSuggestTurnNotificaitonTime(QXClock::now());
    QXPlatformUtil::registerNotificaiton();
    GameRuntime::GetInstance()->getLogicManager()->getSettingLogic()->turnOnNotification();
}
