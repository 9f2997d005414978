#pragma once

#include <memory>

#include "store/StoreBase.h"

// The player's switches for music, sound effects, local notifications and analytics. Every change
// is saved at once, so a switch survives the game being closed right after it was flipped.
class SettingData : public StoreBase {
public:
    static std::shared_ptr<SettingData> create();

    void reset() override;
    std::string getKey() const override { return "SettingData"; }
    Json::Value toJSON() const override;
    // Reads each member; a missing (or unreadable) member reads as off, except that a record
    // written before the analytics switch existed reads analytics as on.
    void parse(const Json::Value& value) override;

    bool isMusic() const { return music_; }
    bool isSound() const { return sound_; }
    bool isNotification() const { return notification_; }
    // Whether the game reports to the outside analytics services.
    bool isAnalytics() const { return analytics_; }
    void setMusic(bool on);
    void setSound(bool on);
    void setNotification(bool on);
    void setAnalytics(bool on);

private:
    void restoreDefaults();

    bool music_ = true;
    bool sound_ = true;
    bool notification_ = true;
    bool analytics_ = true;
};
