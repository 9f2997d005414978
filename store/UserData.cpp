/*
 * Holds the player's counters and flags and drives their defaults, writing, reading and type
 * checks from two tables of key and member pairs. A change goes through memory, then save(), and
 * then, for level, cash and the jar count, an event. The counters that are added to stop at the
 * int limits instead of wrapping.
 */
#include "store/UserData.h"

#include <cstdint>
#include <limits>

#include "base/GameEvent.h"
#include "store/StoreJson.h"

namespace {

// Counters stay inside the int range instead of overflowing (a balance read from the server
// could sit at the edge).
int addWithinRange(int value, int delta) {
    // Summed in 64 bits, since int overflow is undefined behaviour: 2147483600 plus 100 gives
    // 2147483647.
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

bool UserData::isReadable(const Json::Value& value) const {
    // The level needs its own check because readable() lets missing members pass. {"cash": 5} is
    // rejected for having no level, and {"level": 3, "isBought": "yes"} for its flag; load() then
    // keeps the value aside and does not call parse().
    return value.isObject() && StoreJson::isInt(StoreJson::member(value, "level")) &&
           IntField::readable(intFields(), value) && BoolField::readable(boolFields(), value);
}

void UserData::reset() {
    StoreBase::reset();
    restoreDefaults();
}

const UserData::IntField::Table& UserData::intFields() {
    // A new stored number needs only a row here to be cleared, written, read and checked. Changing
    // a key makes values saved under the old one read as 0.
    static const IntField::Table fields = {
        {"level", &UserData::level_},
        {"cash", &UserData::cash_},
        {"extraWordAchieveTime", &UserData::extraWordAchieveTime_},
        {"extraWordCurNum", &UserData::extraWordCurNum_},
    };
    return fields;
}

const UserData::BoolField::Table& UserData::boolFields() {
    static const BoolField::Table fields = {
        {"isRated", &UserData::rated_},
        {"isBought", &UserData::bought_},
        {"isDonated", &UserData::donated_},
    };
    return fields;
}

void UserData::restoreDefaults() {
    // Zero matches the initial values in the class. The playing level is in neither table, so a
    // reset leaves it alone.
    IntField::clear(*this, intFields());
    BoolField::clear(*this, boolFields());
}

Json::Value UserData::toJSON() const {
    Json::Value value(Json::objectValue);
    IntField::write(*this, intFields(), value);
    BoolField::write(*this, boolFields(), value);
    return value;
}

void UserData::parse(const Json::Value& value) {
    // Members missing from the JSON become 0 or false and replace what memory held.
    IntField::read(*this, intFields(), value);
    BoolField::read(*this, boolFields(), value);
}

void UserData::addLevel() {
    level_ = addWithinRange(level_, 1);
    save();
    // Sent even if the save failed; getLevel() already returns the new level by then.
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
    // Replaces the count as given, with no range check, unlike the counters that are added to.
    extraWordCurNum_ = n;
    save();
    GameEvent::dispatch(GameEvent(GameEvent::GE_EXTRA_WORD_NUM_CHANGED));
}
