#pragma once

#include <memory>

// The player's music, sound and notification switches. Applying them to the audio
// manager is not written yet.
class SettingLogic {
public:
    static std::shared_ptr<SettingLogic> create();

    // Applies the stored music and sound switches.
    void applyMusicSound();
};
