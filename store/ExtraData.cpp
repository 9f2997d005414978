#include "store/ExtraData.h"

#include <algorithm>

#include "store/StoreJson.h"

std::shared_ptr<ExtraData> ExtraData::create() {
    return std::make_shared<ExtraData>();
}

void ExtraData::reset() {
    StoreBase::reset();
    restoreDefaults();
}

void ExtraData::restoreDefaults() {
    lastVersionUpdateTime_ = 0;
    lastDailyBonusTime_ = 0;
    lastSuggestTurnNotificaitonTime_ = 0;
    hintDiscountBeginTime_ = 0;
    offerEndTime_ = 0;
    offerIAPId_ = 0;
    firstAccessTime_ = 0;
    showedDonateLevels_.clear();
    videoRewardTime_ = 0;
    videoRewardCount_ = 0;
}

Json::Value ExtraData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["lastVersionUpdateTime"] = lastVersionUpdateTime_;
    value["lastDailyBonusTime"] = lastDailyBonusTime_;
    value["lastSuggestTurnNotificaitonTime"] = lastSuggestTurnNotificaitonTime_;
    value["hintDiscountBeginTime"] = hintDiscountBeginTime_;
    value["offerEndTime"] = offerEndTime_;
    value["offerIAPId"] = offerIAPId_;
    value["firstAccessTime"] = firstAccessTime_;
    value["showedDonateLevels"] = StoreJson::fromList(showedDonateLevels_);
    value["videoRewardTime"] = videoRewardTime_;
    value["videoRewardCount"] = videoRewardCount_;
    return value;
}

void ExtraData::parse(const Json::Value& value) {
    lastVersionUpdateTime_ = StoreJson::readInt(value, "lastVersionUpdateTime");
    lastDailyBonusTime_ = StoreJson::readInt(value, "lastDailyBonusTime");
    lastSuggestTurnNotificaitonTime_ = StoreJson::readInt(value, "lastSuggestTurnNotificaitonTime");
    hintDiscountBeginTime_ = StoreJson::readInt(value, "hintDiscountBeginTime");
    offerEndTime_ = StoreJson::readInt(value, "offerEndTime");
    offerIAPId_ = StoreJson::readInt(value, "offerIAPId");
    firstAccessTime_ = StoreJson::readInt(value, "firstAccessTime");
    showedDonateLevels_ = StoreJson::toIntList(StoreJson::member(value, "showedDonateLevels"));
    videoRewardTime_ = StoreJson::readInt(value, "videoRewardTime");
    videoRewardCount_ = StoreJson::readInt(value, "videoRewardCount");
}

void ExtraData::setAndSave(int& field, int value) {
    field = value;
    save();
}

void ExtraData::setLastVersionUpdateTime(int time) {
    setAndSave(lastVersionUpdateTime_, time);
}

void ExtraData::setLastDailyBonusTime(int time) {
    setAndSave(lastDailyBonusTime_, time);
}

void ExtraData::setLastSuggestTurnNotificaitonTime(int time) {
    setAndSave(lastSuggestTurnNotificaitonTime_, time);
}

void ExtraData::setHintDiscountBeginTime(int time) {
    setAndSave(hintDiscountBeginTime_, time);
}

void ExtraData::setOfferEndTime(int time) {
    setAndSave(offerEndTime_, time);
}

void ExtraData::setOfferIAPId(int id) {
    setAndSave(offerIAPId_, id);
}

void ExtraData::setFirstAccessTime(int time) {
    setAndSave(firstAccessTime_, time);
}

void ExtraData::setVideoRewardTime(int time) {
    setAndSave(videoRewardTime_, time);
}

void ExtraData::setVideoRewardCount(int count) {
    setAndSave(videoRewardCount_, count);
}

bool ExtraData::isShowedDonateLevel(int level) const {
    return std::find(showedDonateLevels_.begin(), showedDonateLevels_.end(), level) !=
           showedDonateLevels_.end();
}

void ExtraData::setShowedDonateLevel(int level) {
    if (isShowedDonateLevel(level)) {
        return;
    }
    showedDonateLevels_.push_back(level);
    save();
}
