#include "logic/DailyChallengeLogic.h"

std::shared_ptr<DailyChallengeLogic> DailyChallengeLogic::create() {
    return std::make_shared<DailyChallengeLogic>();
}

bool DailyChallengeLogic::isUnlocked() const {
    return false;
}

void DailyChallengeLogic::registerEvents() {}

void DailyChallengeLogic::unRegisterEvents() {}
