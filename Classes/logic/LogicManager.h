#pragma once

#include <memory>

class AdLogic;
class ChapterLogic;
class DailyBonusLogic;
class DailyChallengeLogic;
class DonateLogic;
class ExtraWordLogic;
class GuideLogic;
class HintDiscountLogic;
class IAPLogic;
class IAPShopLogic;
class LocalNotificationLogic;
class NewFeatureLogic;
class OfferLogic;
class RateLogic;
class RewardedVideoLogic;
class SettingLogic;
class TurnOnNotificationLogic;
class UserInitLogic;
class UserTypeLogic;
class VersionUpdateLogic;

// The owner of the twenty feature logics, created once by the runtime in a fixed order and
// alive as long as it. Nothing keeps a logic: callers ask the runtime for the manager and pick
// the logic they need for one call, so logics never hold one another and none is replaced at
// run time.
class LogicManager {
public:
    static std::shared_ptr<LogicManager> create();

    // Initialises the purchase, ad, guide and rewarded-video logics, then subscribes the
    // listening logics to the event bus.
    void init();
    // Subscribes the daily bonus, offer, guide, new-feature, daily challenge, donation and
    // version update logics, in this order.
    void registerEvents();
    // Unsubscribes the same logics, in the same order.
    void unRegisterEvents();

    std::shared_ptr<IAPShopLogic> getIAPShopLogic() const { return iapShopLogic_; }
    std::shared_ptr<RateLogic> getRateLogic() const { return rateLogic_; }
    std::shared_ptr<IAPLogic> getIAPLogic() const { return iapLogic_; }
    std::shared_ptr<AdLogic> getAdLogic() const { return adLogic_; }
    std::shared_ptr<LocalNotificationLogic> getLocalNotificationLogic() const {
        return localNotificationLogic_;
    }
    std::shared_ptr<ExtraWordLogic> getExtraWordLogic() const { return extraWordLogic_; }
    std::shared_ptr<ChapterLogic> getChapterLogic() const { return chapterLogic_; }
    std::shared_ptr<VersionUpdateLogic> getVersionUpdateLogic() const {
        return versionUpdateLogic_;
    }
    std::shared_ptr<DailyBonusLogic> getDailyBonusLogic() const { return dailyBonusLogic_; }
    std::shared_ptr<HintDiscountLogic> getHintDiscountLogic() const { return hintDiscountLogic_; }
    std::shared_ptr<DailyChallengeLogic> getDailyChallengeLogic() const {
        return dailyChallengeLogic_;
    }
    std::shared_ptr<UserTypeLogic> getUserTypeLogic() const { return userTypeLogic_; }
    std::shared_ptr<OfferLogic> getOfferLogic() const { return offerLogic_; }
    std::shared_ptr<UserInitLogic> getUserInitLogic() const { return userInitLogic_; }
    std::shared_ptr<GuideLogic> getGuideLogic() const { return guideLogic_; }
    std::shared_ptr<SettingLogic> getSettingLogic() const { return settingLogic_; }
    std::shared_ptr<NewFeatureLogic> getNewFeatureLogic() const { return newFeatureLogic_; }
    std::shared_ptr<DonateLogic> getDonateLogic() const { return donateLogic_; }
    std::shared_ptr<TurnOnNotificationLogic> getTurnOnNotificationLogic() const {
        return turnOnNotificationLogic_;
    }
    std::shared_ptr<RewardedVideoLogic> getRewardedVideoLogic() const {
        return rewardedVideoLogic_;
    }

private:
    LogicManager();

    std::shared_ptr<IAPShopLogic> iapShopLogic_;
    std::shared_ptr<RateLogic> rateLogic_;
    std::shared_ptr<IAPLogic> iapLogic_;
    std::shared_ptr<AdLogic> adLogic_;
    std::shared_ptr<LocalNotificationLogic> localNotificationLogic_;
    std::shared_ptr<ExtraWordLogic> extraWordLogic_;
    std::shared_ptr<ChapterLogic> chapterLogic_;
    std::shared_ptr<VersionUpdateLogic> versionUpdateLogic_;
    std::shared_ptr<DailyBonusLogic> dailyBonusLogic_;
    std::shared_ptr<HintDiscountLogic> hintDiscountLogic_;
    std::shared_ptr<DailyChallengeLogic> dailyChallengeLogic_;
    std::shared_ptr<UserTypeLogic> userTypeLogic_;
    std::shared_ptr<OfferLogic> offerLogic_;
    std::shared_ptr<UserInitLogic> userInitLogic_;
    std::shared_ptr<GuideLogic> guideLogic_;
    std::shared_ptr<SettingLogic> settingLogic_;
    std::shared_ptr<NewFeatureLogic> newFeatureLogic_;
    std::shared_ptr<DonateLogic> donateLogic_;
    std::shared_ptr<TurnOnNotificationLogic> turnOnNotificationLogic_;
    std::shared_ptr<RewardedVideoLogic> rewardedVideoLogic_;
};
