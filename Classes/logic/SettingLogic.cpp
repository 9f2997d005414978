#include "logic/SettingLogic.h"

std::shared_ptr<SettingLogic> SettingLogic::create() {
    return std::make_shared<SettingLogic>();
}

void SettingLogic::applyMusicSound() {}
