#include "logic/LocalNotificationLogic.h"

std::shared_ptr<LocalNotificationLogic> LocalNotificationLogic::create() {
    return std::make_shared<LocalNotificationLogic>();
}

void LocalNotificationLogic::reg() {}

void LocalNotificationLogic::clear() {}
