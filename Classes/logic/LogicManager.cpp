/*
 * Creates the feature logics together and then starts them in a second step. The split matters
 * because a logic may reach another through the runtime while it initialises, which works only
 * once the runtime holds the finished manager. The two event methods must name the same logics, so
 * that each subscription is undone.
 */
#include "logic/LogicManager.h"

#include "logic/AdLogic.h"
#include "logic/ChapterLogic.h"
#include "logic/DailyBonusLogic.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/DonateLogic.h"
#include "logic/ExtraWordLogic.h"
#include "logic/GuideLogic.h"
#include "logic/HintDiscountLogic.h"
#include "logic/IAPLogic.h"
#include "logic/IAPShopLogic.h"
#include "logic/LocalNotificationLogic.h"
#include "logic/NewFeatureLogic.h"
#include "logic/OfferLogic.h"
#include "logic/RateLogic.h"
#include "logic/RewardedVideoLogic.h"
#include "logic/SettingLogic.h"
#include "logic/TurnOnNotificationLogic.h"
#include "logic/UserInitLogic.h"
#include "logic/UserTypeLogic.h"
#include "logic/VersionUpdateLogic.h"

std::shared_ptr<LogicManager> LogicManager::create() {
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<LogicManager>(new LogicManager());
}

// Members are initialised in the order of their declaration in the class, whatever the order of
// this list; the two agree and should be kept so. No create() may ask the runtime for this
// manager, which is still under construction.
LogicManager::LogicManager()
    : iapShopLogic_(IAPShopLogic::create()),
      rateLogic_(RateLogic::create()),
      iapLogic_(IAPLogic::create()),
      adLogic_(AdLogic::create()),
      localNotificationLogic_(LocalNotificationLogic::create()),
      extraWordLogic_(ExtraWordLogic::create()),
      chapterLogic_(ChapterLogic::create()),
      versionUpdateLogic_(VersionUpdateLogic::create()),
      dailyBonusLogic_(DailyBonusLogic::create()),
      hintDiscountLogic_(HintDiscountLogic::create()),
      dailyChallengeLogic_(DailyChallengeLogic::create()),
      userTypeLogic_(UserTypeLogic::create()),
      offerLogic_(OfferLogic::create()),
      userInitLogic_(UserInitLogic::create()),
      guideLogic_(GuideLogic::create()),
      settingLogic_(SettingLogic::create()),
      newFeatureLogic_(NewFeatureLogic::create()),
      donateLogic_(DonateLogic::create()),
      turnOnNotificationLogic_(TurnOnNotificationLogic::create()),
      rewardedVideoLogic_(RewardedVideoLogic::create()) {}

void LogicManager::init() {
    // This asks the runtime for the shop logic, so the runtime must return this manager by now.
    iapLogic_->init();
    adLogic_->init();
    // Fills the map of level keys from the guide table, which must be loaded before this point.
    guideLogic_->init();
    rewardedVideoLogic_->init();
    // Comes last, so that no event reaches a logic whose init() has not run yet.
    registerEvents();
}

void LogicManager::registerEvents() {
    dailyBonusLogic_->registerEvents();
    offerLogic_->registerEvents();
    guideLogic_->registerEvents();
    newFeatureLogic_->registerEvents();
    dailyChallengeLogic_->registerEvents();
    donateLogic_->registerEvents();
    versionUpdateLogic_->registerEvents();
}

void LogicManager::unRegisterEvents() {
    // A logic added to registerEvents() needs its line here too, or its handlers stay subscribed.
    dailyBonusLogic_->unRegisterEvents();
    offerLogic_->unRegisterEvents();
    guideLogic_->unRegisterEvents();
    newFeatureLogic_->unRegisterEvents();
    dailyChallengeLogic_->unRegisterEvents();
    donateLogic_->unRegisterEvents();
    versionUpdateLogic_->unRegisterEvents();
}
