#pragma once

#include <memory>

class AdLogic;
class DailyBonusLogic;
class DailyChallengeLogic;
class ExtraWordLogic;
class HintDiscountLogic;
class IAPLogic;
class IAPShopLogic;
class LocalNotificationLogic;
class SettingLogic;
class UserInitLogic;
class VersionUpdateLogic;

// The owner of the feature logics. Nothing keeps a logic: callers ask the runtime for the
// manager and pick the logic they need for one call. It holds the logics the runtime and the
// purchase reports use so far, created in the manager's fixed order; the others join as they
// are written.
class LogicManager {
public:
    static std::shared_ptr<LogicManager> create();

    // Initialises the logics that need it.
    void init();

    std::shared_ptr<IAPShopLogic> getIAPShopLogic() const { return iapShopLogic_; }
    std::shared_ptr<IAPLogic> getIAPLogic() const { return iapLogic_; }
    std::shared_ptr<AdLogic> getAdLogic() const { return adLogic_; }
    std::shared_ptr<LocalNotificationLogic> getLocalNotificationLogic() const {
        return localNotificationLogic_;
    }
    std::shared_ptr<ExtraWordLogic> getExtraWordLogic() const { return extraWordLogic_; }
    std::shared_ptr<VersionUpdateLogic> getVersionUpdateLogic() const {
        return versionUpdateLogic_;
    }
    std::shared_ptr<DailyBonusLogic> getDailyBonusLogic() const { return dailyBonusLogic_; }
    std::shared_ptr<HintDiscountLogic> getHintDiscountLogic() const { return hintDiscountLogic_; }
    std::shared_ptr<DailyChallengeLogic> getDailyChallengeLogic() const {
        return dailyChallengeLogic_;
    }
    std::shared_ptr<UserInitLogic> getUserInitLogic() const { return userInitLogic_; }
    std::shared_ptr<SettingLogic> getSettingLogic() const { return settingLogic_; }

private:
    LogicManager();

    std::shared_ptr<IAPShopLogic> iapShopLogic_;
    std::shared_ptr<IAPLogic> iapLogic_;
    std::shared_ptr<AdLogic> adLogic_;
    std::shared_ptr<LocalNotificationLogic> localNotificationLogic_;
    std::shared_ptr<ExtraWordLogic> extraWordLogic_;
    std::shared_ptr<VersionUpdateLogic> versionUpdateLogic_;
    std::shared_ptr<DailyBonusLogic> dailyBonusLogic_;
    std::shared_ptr<HintDiscountLogic> hintDiscountLogic_;
    std::shared_ptr<DailyChallengeLogic> dailyChallengeLogic_;
    std::shared_ptr<UserInitLogic> userInitLogic_;
    std::shared_ptr<SettingLogic> settingLogic_;
};
