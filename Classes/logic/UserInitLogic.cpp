#include "logic/UserInitLogic.h"

std::shared_ptr<UserInitLogic> UserInitLogic::create() {
    return std::make_shared<UserInitLogic>();
}

void UserInitLogic::setUpDefaultValue() {}
