#include "logic/TurnOnNotificationLogic.h"

std::shared_ptr<TurnOnNotificationLogic> TurnOnNotificationLogic::create() {
    return std::make_shared<TurnOnNotificationLogic>();
}
