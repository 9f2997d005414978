/*
 * Holds the device's display choices, saving through each setter and checking text sizes against
 * the fixed TEXT_SCALES list. Loading starts from the defaults and overwrites only what the stored
 * value validly supplies, so a partial record still gives usable settings.
 */
#include "store/DisplaySettingData.h"

#include <algorithm>
#include <iterator>

#include "store/StoreJson.h"

namespace {

// Leaves out untouched unless the member is a real boolean, so the caller must have put the
// default there beforehand.
void readBool(const Json::Value& object, const char* name, bool& out) {
    const Json::Value& value = StoreJson::member(object, name);
    if (StoreJson::isBool(value)) {
        out = value.asBool();
    }
}

}  // namespace

std::shared_ptr<DisplaySettingData> DisplaySettingData::create() {
    return std::make_shared<DisplaySettingData>();
}

void DisplaySettingData::reset() {
    StoreBase::reset();
    restoreDefaults();
}

// These values repeat the member initialisers in the class; the two must agree, or a fresh record
// and a reset one would differ.
void DisplaySettingData::restoreDefaults() {
    dictionaryInGame_ = true;
    highContrast_ = false;
    textScale_ = 100;
    reducedMotion_ = false;
}

Json::Value DisplaySettingData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["dictionaryInGame"] = dictionaryInGame_;
    value["highContrast"] = highContrast_;
    value["textScale"] = textScale_;
    value["reducedMotion"] = reducedMotion_;
    return value;
}

void DisplaySettingData::parse(const Json::Value& value) {
    // Must come first: the reads below skip missing members, which would otherwise keep the values
    // from before the parse.
    restoreDefaults();
    readBool(value, "dictionaryInGame", dictionaryInGame_);
    readBool(value, "highContrast", highContrast_);
    readBool(value, "reducedMotion", reducedMotion_);
    const int scale = StoreJson::readInt(value, "textScale");
    // A stored 125 is taken, while 130 leaves the 100 set by restoreDefaults.
    if (isOfferedTextScale(scale)) {
        textScale_ = scale;
    }
}

void DisplaySettingData::setDictionaryInGame(bool inGame) {
    dictionaryInGame_ = inGame;
    save();
}

void DisplaySettingData::setHighContrast(bool on) {
    highContrast_ = on;
    save();
}

void DisplaySettingData::setTextScale(int percent) {
    // A rejected size changes nothing and causes no save.
    if (!isOfferedTextScale(percent)) {
        return;
    }
    textScale_ = percent;
    save();
}

void DisplaySettingData::setReducedMotion(bool on) {
    reducedMotion_ = on;
    save();
}

bool DisplaySettingData::isOfferedTextScale(int percent) {
    return std::find(std::begin(TEXT_SCALES), std::end(TEXT_SCALES), percent) !=
           std::end(TEXT_SCALES);
}

// 100 gives 125 and 125 gives 150; 150 wraps to 100, and a size outside the list, such as 110,
// also gives 100.
int DisplaySettingData::nextTextScale(int percent) {
    const auto* found = std::find(std::begin(TEXT_SCALES), std::end(TEXT_SCALES), percent);
    // The end test comes first, because found + 1 is not valid on the end pointer.
    if (found == std::end(TEXT_SCALES) || found + 1 == std::end(TEXT_SCALES)) {
        return TEXT_SCALES[0];
    }
    return *(found + 1);
}
