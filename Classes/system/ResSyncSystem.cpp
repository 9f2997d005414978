#include "system/ResSyncSystem.h"

std::shared_ptr<ResSyncSystem> ResSyncSystem::create() {
    return std::make_shared<ResSyncSystem>();
}

bool ResSyncSystem::switchToNewIfNeed() {
    return false;
}

void ResSyncSystem::downloadIfNeed() {}
