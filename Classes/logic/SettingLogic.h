#pragma once

#include <memory>
#include <string>

// The player's music, sound, notification and analytics switches, and the contact mail of the
// settings and main screens. The switches live in the player's settings record, which saves every
// change, so this logic only flips them and applies them to the audio manager.
class SettingLogic {
public:
    // What the contact mail composer opens with.
    struct ContactMail {
        std::string address;
        std::string subject;
        std::string body;
    };

    static std::shared_ptr<SettingLogic> create();

    // Sets the music and effect volumes from the stored switches: 1 when on, 0 when off.
    void applyMusicSound();
    // Flips the stored music switch and applies the new volume.
    void switchMusic();
    // Flips the stored sound switch and applies the new effect volume.
    void switchSound();
    // Flips the stored notification switch, read when notifications are scheduled.
    void switchNotification();
    // Flips the stored analytics switch, read at every report to an analytics service.
    void switchAnalytics();
    void turnOnNotification();
    // Opens the host's mail composer with the contact mail.
    void contactUs();

private:
    SettingLogic() = default;

    // The contact mail: the address and subject prefix of the local configuration ("mail",
    // "mailSubject") and a subject line naming the platform, the app's version and the
    // player's id, repeated in the body below five blank lines for the player to write above.
    static ContactMail composeContactMail(const std::string& platform,
                                          const std::string& versionName,
                                          const std::string& versionCode,
                                          const std::string& uniqueId);

    static float volumeOf(bool on) { return on ? 1.0f : 0.0f; }
};
