#include "store/UserData.h"

#include <cstdint>
#include <limits>

#include "base/GameEvent.h"
#include "store/StoreJson.h"

namespace {

// Counters stay inside the int range instead of overflowing (a balance read from the server
// could sit at the edge).
int addWithinRange(int value, int delta) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

}  // namespace

std::shared_ptr<UserData> UserData::create() {
    return std::make_shared<UserData>();
}

void UserData::reset() {
    StoreBase::reset();
    restoreDefaults();
}

void UserData::restoreDefaults() {
    level_ = 0;
    cash_ = 0;
    rated_ = false;
    bought_ = false;
    donated_ = false;
    extraWordAchieveTime_ = 0;
    extraWordCurNum_ = 0;
}

Json::Value UserData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["level"] = level_;
    value["cash"] = cash_;
    value["isRated"] = rated_;
    value["isBought"] = bought_;
    value["isDonated"] = donated_;
    value["extraWordAchieveTime"] = extraWordAchieveTime_;
    value["extraWordCurNum"] = extraWordCurNum_;
    return value;
}

void UserData::parse(const Json::Value& value) {
    level_ = StoreJson::readInt(value, "level");
    cash_ = StoreJson::readInt(value, "cash");
    rated_ = StoreJson::readBool(value, "isRated");
    bought_ = StoreJson::readBool(value, "isBought");
    donated_ = StoreJson::readBool(value, "isDonated");
    extraWordAchieveTime_ = StoreJson::readInt(value, "extraWordAchieveTime");
    extraWordCurNum_ = StoreJson::readInt(value, "extraWordCurNum");
}

void UserData::addLevel() {
    level_ = addWithinRange(level_, 1);
    save();
    GameEvent::dispatch(GameEvent(GameEvent::GE_LEVEL_UP));
}

void UserData::addCash(int delta) {
    cash_ = addWithinRange(cash_, delta);
    save();
    GameEvent::dispatch(GameEvent(GameEvent::GE_CASH_CHANGED));
}

void UserData::setRated(bool rated) {
    rated_ = rated;
    save();
}

void UserData::setBought(bool bought) {
    bought_ = bought;
    save();
}

void UserData::setDonated(bool donated) {
    donated_ = donated;
    save();
}

void UserData::addExtraWordAchieveTime(int n) {
    extraWordAchieveTime_ = addWithinRange(extraWordAchieveTime_, n);
    save();
}

void UserData::setExtraWordCurNum(int n) {
    extraWordCurNum_ = n;
    save();
    GameEvent::dispatch(GameEvent(GameEvent::GE_EXTRA_WORD_NUM_CHANGED));
}
