/*
 * Keeps four on/off switches in memory and maps them to JSON members of the same names. Setters
 * change the switch first and then save, since save() writes whatever toJSON() reads from memory.
 */
#include "store/SettingData.h"

#include "store/StoreJson.h"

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
    analytics_ = true;
}

Json::Value SettingData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["music"] = music_;
    value["sound"] = sound_;
    value["notification"] = notification_;
    value["analytics"] = analytics_;
    return value;
}

void SettingData::parse(const Json::Value& value) {
    music_ = StoreJson::readBool(value, "music");
    sound_ = StoreJson::readBool(value, "sound");
    notification_ = StoreJson::readBool(value, "notification");
    // The object check comes first because isMember fails on an array or a number. An empty object
    // gives analytics on and the other three off; an analytics value of "yes" is present but no
    // boolean, so it reads as off.
    const bool analyticsStored = value.isObject() && value.isMember("analytics");
    analytics_ = !analyticsStored || StoreJson::readBool(value, "analytics");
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

void SettingData::setAnalytics(bool on) {
    analytics_ = on;
    save();
}
