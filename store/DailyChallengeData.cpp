/*
 * Keeps a level and a paid flag per day in two sorted maps, and saves after each change. The
 * record has two serialisers: toJSON builds a JSON tree, while storedText writes the same content
 * straight into a string. A member added to one must be added to the other, and to parse.
 */
#include "store/DailyChallengeData.h"

#include "common/CompactJson.h"
#include "store/StoreJson.h"

namespace {

void appendValue(std::string& out, int value) {
    out += std::to_string(value);
}

// Without this overload a bool would convert to int and be written as 1 or 0.
void appendValue(std::string& out, bool value) {
    out += value ? "true" : "false";
}

// A day map as a JSON object, members in the map's (ascending) order like the JSON writer's.
template <typename Value>
void appendDays(std::string& out, const std::map<std::string, Value>& days) {
    out += '{';
    for (const auto& [date, value] : days) {
        // Only the first member finds the opening brace at the end of the text, since a written
        // number or bool never ends in one. Two days therefore give {"a":1,"b":2}, with one comma
        // between them.
        if (out.back() != '{') {
            out += ',';
        }
        CompactJson::appendString(out, date);
        out += ':';
        appendValue(out, value);
    }
    out += '}';
}

// Room for one day: the quoted date, the colon, the value and the comma.
constexpr std::size_t kBytesPerDay = 16;

}  // namespace

std::shared_ptr<DailyChallengeData> DailyChallengeData::create() {
    return std::make_shared<DailyChallengeData>();
}

// The base call removes the stored value; the maps and the flag in memory have to be cleared
// separately.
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

std::string DailyChallengeData::storedText() const {
    std::string text;
    // An eight-digit date, two quotes, a colon and a comma take 12 of the 16 bytes, leaving 4 for
    // the value. This is only a reservation: longer values make the string grow.
    text.reserve(64 + (date2Buy_.size() + date2Level_.size()) * kBytesPerDay);
    // Members are written in ascending key order, the order in which JsonCpp keeps an object's
    // members, not the order of assignment in toJSON. A new member must go in at its sorted place.
    text += "{\"date2Buy\":";
    appendDays(text, date2Buy_);
    text += ",\"date2Level\":";
    appendDays(text, date2Level_);
    text += ",\"isNewFeatureShowed\":";
    appendValue(text, newFeatureShowed_);
    text += "}\n";
    return text;
}

void DailyChallengeData::parse(const Json::Value& value) {
    // Both maps are replaced, not merged, so days known only in memory disappear.
    date2Level_ = StoreJson::toIntMap(StoreJson::member(value, "date2Level"));
    date2Buy_ = StoreJson::toBoolMap(StoreJson::member(value, "date2Buy"));
    newFeatureShowed_ = StoreJson::readBool(value, "isNewFeatureShowed");
}

// Looks up with find because operator[] would insert the missing day. DCLastPuzzleDatas relies on
// 0 meaning that the day has no recorded progress.
int DailyChallengeData::getLevel(const std::string& date) const {
    auto found = date2Level_.find(date);
    return found != date2Level_.end() ? found->second : 0;
}

void DailyChallengeData::setLevel(const std::string& date, int level) {
    date2Level_[date] = level;
    save();
}

// A day stored as false reads the same as a day that is absent.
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
