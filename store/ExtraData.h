#pragma once

#include <memory>
#include <vector>

#include "store/StoreBase.h"
#include "store/StoreField.h"

// The times and small counters behind the game's once-in-a-while rules: version checks, the
// daily bonus, the notification nudge, the hint discount, the open offer, the first launch,
// the rewarded-video count of the day and the levels at which the donation prompt was shown.
// Each belongs to one feature logic; keeping them in one record keeps them in one stored
// value. Every setter saves at once.
class ExtraData : public StoreBase {
public:
    static std::shared_ptr<ExtraData> create();

    void reset() override;
    std::string getKey() const override { return "ExtraData"; }
    Json::Value toJSON() const override;
    void parse(const Json::Value& value) override;
    // An object whose numbers are numbers and whose donation levels are a list.
    bool isReadable(const Json::Value& value) const override;

    int getLastVersionUpdateTime() const { return lastVersionUpdateTime_; }
    int getLastDailyBonusTime() const { return lastDailyBonusTime_; }
    // Kept as spelled (getter, setter, field): bound by the saved record's key
    // "lastSuggestTurnNotificaitonTime" (docs/contract-names.md).
    int getLastSuggestTurnNotificaitonTime() const { return lastSuggestTurnNotificaitonTime_; }
    int getHintDiscountBeginTime() const { return hintDiscountBeginTime_; }
    int getOfferEndTime() const { return offerEndTime_; }
    int getOfferIAPId() const { return offerIAPId_; }
    int getFirstAccessTime() const { return firstAccessTime_; }
    int getVideoRewardTime() const { return videoRewardTime_; }
    int getVideoRewardCount() const { return videoRewardCount_; }
    // In order of showing.
    const std::vector<int>& getShowedDonateLevels() const { return showedDonateLevels_; }

    void setLastVersionUpdateTime(int time);
    void setLastDailyBonusTime(int time);
    void setLastSuggestTurnNotificaitonTime(int time);
    void setHintDiscountBeginTime(int time);
    void setOfferEndTime(int time);
    void setOfferIAPId(int id);
    void setFirstAccessTime(int time);
    void setVideoRewardTime(int time);
    void setVideoRewardCount(int count);

    bool isShowedDonateLevel(int level) const;
    // Appends the level and saves, only when it is not in the list yet.
    void setShowedDonateLevel(int level);

private:
    using IntField = StoreField<ExtraData, int>;
    // Every stored number, each under its key.
    static const IntField::Table& intFields();

    void restoreDefaults();
    void setAndSave(int& field, int value);

    int lastVersionUpdateTime_ = 0;
    int lastDailyBonusTime_ = 0;
    int lastSuggestTurnNotificaitonTime_ = 0;
    int hintDiscountBeginTime_ = 0;
    int offerEndTime_ = 0;
    int offerIAPId_ = 0;
    int firstAccessTime_ = 0;
    std::vector<int> showedDonateLevels_;
    int videoRewardTime_ = 0;
    int videoRewardCount_ = 0;
};
