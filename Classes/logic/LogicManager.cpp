#include "logic/LogicManager.h"

#include "logic/AdLogic.h"
#include "logic/DailyBonusLogic.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/ExtraWordLogic.h"
#include "logic/HintDiscountLogic.h"
#include "logic/IAPLogic.h"
#include "logic/IAPShopLogic.h"
#include "logic/LocalNotificationLogic.h"
#include "logic/SettingLogic.h"
#include "logic/UserInitLogic.h"
#include "logic/VersionUpdateLogic.h"

std::shared_ptr<LogicManager> LogicManager::create() {
    return std::shared_ptr<LogicManager>(new LogicManager());
}

LogicManager::LogicManager()
    : iapShopLogic_(IAPShopLogic::create()),
      iapLogic_(IAPLogic::create()),
      adLogic_(AdLogic::create()),
      localNotificationLogic_(LocalNotificationLogic::create()),
      extraWordLogic_(ExtraWordLogic::create()),
      versionUpdateLogic_(VersionUpdateLogic::create()),
      dailyBonusLogic_(DailyBonusLogic::create()),
      hintDiscountLogic_(HintDiscountLogic::create()),
      dailyChallengeLogic_(DailyChallengeLogic::create()),
      userInitLogic_(UserInitLogic::create()),
      settingLogic_(SettingLogic::create()) {}

void LogicManager::init() {
    iapLogic_->init();
    adLogic_->init();
}
