/*
 * Remembers which guide types were shown, as an ordered list without repeats from the setter,
 * saved whenever a type is added.
 */
#include "store/GuideData.h"

#include <algorithm>

#include "store/StoreJson.h"

std::shared_ptr<GuideData> GuideData::create() {
    return std::make_shared<GuideData>();
}

void GuideData::reset() {
    StoreBase::reset();
    showedTypes_.clear();
}

Json::Value GuideData::toJSON() const {
    // The list itself is the record's top-level value, with no enclosing object, which is why
    // isReadable asks for an array.
    return StoreJson::fromList(showedTypes_);
}

void GuideData::parse(const Json::Value& value) {
    showedTypes_ = StoreJson::toStringList(value);
}

bool GuideData::isShowedGuideType(const std::string& type) const {
    return std::find(showedTypes_.begin(), showedTypes_.end(), type) != showedTypes_.end();
}

void GuideData::setShowedGuidType(const std::string& type) {
    // Returning early keeps the first showing's position and avoids a needless save.
    if (isShowedGuideType(type)) {
        return;
    }
    showedTypes_.push_back(type);
    save();
}
