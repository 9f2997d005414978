#include "store/DailyChallengeData.h"

#include "store/StoreJson.h"

std::shared_ptr<DailyChallengeData> DailyChallengeData::create() {
    return std::make_shared<DailyChallengeData>();
}

void DailyChallengeData::reset() {
    StoreBase::reset();
    restoreDefaults();
}

void DailyChallengeData::restoreDefaults() {
    date2Level_.clear();
    date2Buy_.clear();
    newFeatureShowed_ = false;
}

Json::Value DailyChallengeData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["date2Level"] = StoreJson::fromMap(date2Level_);
    value["date2Buy"] = StoreJson::fromMap(date2Buy_);
    value["isNewFeatureShowed"] = newFeatureShowed_;
    return value;
}

void DailyChallengeData::parse(const Json::Value& value) {
    date2Level_ = StoreJson::toIntMap(StoreJson::member(value, "date2Level"));
    date2Buy_ = StoreJson::toBoolMap(StoreJson::member(value, "date2Buy"));
    newFeatureShowed_ = StoreJson::readBool(value, "isNewFeatureShowed");
}

int DailyChallengeData::getLevel(const std::string& date) const {
    auto found = date2Level_.find(date);
    return found != date2Level_.end() ? found->second : 0;
}

void DailyChallengeData::setLevel(const std::string& date, int level) {
    date2Level_[date] = level;
    save();
}

bool DailyChallengeData::isBuy(const std::string& date) const {
    auto found = date2Buy_.find(date);
    return found != date2Buy_.end() && found->second;
}

void DailyChallengeData::setBuy(const std::string& date) {
    date2Buy_[date] = true;
    save();
}

void DailyChallengeData::setNewFeatureShowed(bool showed) {
    newFeatureShowed_ = showed;
    save();
}
