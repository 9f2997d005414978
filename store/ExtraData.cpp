/*
 * Stores a set of integers and one list of levels as a single record. The integers are handled
 * through a table pairing each JSON key with its field, which clearing, writing, checking and
 * reading all share. The level list is outside that table, so each of those operations treats it
 * separately. Setters pass through setAndSave, except the one for donation levels, which skips
 * repeats.
 */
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

// A new stored number needs a line here to be cleared, written, checked and read; without one it
// would live in memory only. The table is built once, on the first call, and holds member
// pointers, so it serves every instance.
const ExtraData::IntField::Table& ExtraData::intFields() {
    static const IntField::Table fields = {
        {"lastVersionUpdateTime", &ExtraData::lastVersionUpdateTime_},
        {"lastDailyBonusTime", &ExtraData::lastDailyBonusTime_},
        // Kept as spelled: every saved record holds this key (docs/contract-names.md).
        {"lastSuggestTurnNotificaitonTime", &ExtraData::lastSuggestTurnNotificaitonTime_},
        {"hintDiscountBeginTime", &ExtraData::hintDiscountBeginTime_},
        {"offerEndTime", &ExtraData::offerEndTime_},
        {"offerIAPId", &ExtraData::offerIAPId_},
        {"firstAccessTime", &ExtraData::firstAccessTime_},
        {"videoRewardTime", &ExtraData::videoRewardTime_},
        {"videoRewardCount", &ExtraData::videoRewardCount_},
    };
    return fields;
}

// Changes memory only; reset removes the stored value before calling this.
void ExtraData::restoreDefaults() {
    IntField::clear(*this, intFields());
    showedDonateLevels_.clear();
}

Json::Value ExtraData::toJSON() const {
    Json::Value value(Json::objectValue);
    IntField::write(*this, intFields(), value);
    value["showedDonateLevels"] = StoreJson::fromList(showedDonateLevels_);
    return value;
}

bool ExtraData::isReadable(const Json::Value& value) const {
    const Json::Value& levels = StoreJson::member(value, "showedDonateLevels");
    // A missing or null level list is accepted, whereas one of another type, such as a text, makes
    // the whole record unreadable.
    return value.isObject() && IntField::readable(intFields(), value) &&
           (levels.isNull() || levels.isArray());
}

void ExtraData::parse(const Json::Value& value) {
    IntField::read(*this, intFields(), value);
    // Replaces the list held in memory, so levels added since the last save are lost.
    showedDonateLevels_ = StoreJson::toIntList(StoreJson::member(value, "showedDonateLevels"));
}

// The field is passed by reference and must belong to this object. It is assigned before the save
// so that the saved record contains the new value.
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

// Calls save independently of setOfferEndTime, so changing an offer's id and end time takes two
// saves.
void ExtraData::setOfferIAPId(int id) {
    setAndSave(offerIAPId_, id);
}

void ExtraData::setFirstAccessTime(int time) {
    setAndSave(firstAccessTime_, time);
}

void ExtraData::setVideoRewardTime(int time) {
    setAndSave(videoRewardTime_, time);
}

// The count is stored exactly as given; adding one or starting again from zero is up to the
// caller.
void ExtraData::setVideoRewardCount(int count) {
    setAndSave(videoRewardCount_, count);
}

// A linear search, since the list keeps the order of showing and is not sorted.
bool ExtraData::isShowedDonateLevel(int level) const {
    return std::find(showedDonateLevels_.begin(), showedDonateLevels_.end(), level) !=
           showedDonateLevels_.end();
}

// With 5 and 12 listed, passing 12 changes nothing and saves nothing; passing 8 gives 5, 12, 8.
void ExtraData::setShowedDonateLevel(int level) {
    if (isShowedDonateLevel(level)) {
        return;
    }
    showedDonateLevels_.push_back(level);
    save();
}
