#include "store/SettingData.h"

namespace {

bool readBool(const Json::Value& object, const char* name) {
    if (!object.isObject()) {
        return false;
    }
    const Json::Value& member = object[name];
    return member.isConvertibleTo(Json::booleanValue) && member.asBool();
}

}  // namespace

std::shared_ptr<SettingData> SettingData::create() {
    return std::make_shared<SettingData>();
}

void SettingData::reset() {
    StoreBase::reset();
    restoreDefaults();
}

void SettingData::restoreDefaults() {
    music_ = true;
    sound_ = true;
    notification_ = true;
}

Json::Value SettingData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["music"] = music_;
    value["sound"] = sound_;
    value["notification"] = notification_;
    return value;
}

void SettingData::parse(const Json::Value& value) {
    music_ = readBool(value, "music");
    sound_ = readBool(value, "sound");
    notification_ = readBool(value, "notification");
}

void SettingData::setMusic(bool on) {
    music_ = on;
    save();
}

void SettingData::setSound(bool on) {
    sound_ = on;
    save();
}

void SettingData::setNotification(bool on) {
    notification_ = on;
    save();
}
