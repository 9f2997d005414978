/*
 * Answers sound calls without a device, appending each request to calls_ and updating the small
 * state that tests query. Changes go through record(), while the queries leave the log alone. File
 * names are not checked, so a missing file succeeds here.
 */
#include "engine/services/SilentSound.h"

#include <algorithm>

namespace eg {

bool SilentSound::preloadEffect(const std::string& file) {
    preloaded_.insert(file);
    record("preloadEffect", file);
    return true;
}

int SilentSound::playEffect(const std::string& file) {
    // Playing also marks the file as preloaded, but logs no separate "preloadEffect" call.
    preloaded_.insert(file);
    const int soundId = nextSoundId();
    record("playEffect", file, effectsVolume(), soundId);
    return soundId;
}

void SilentSound::stopEffect(int soundId) {
    record("stopEffect", {}, 0.0f, soundId);
}

bool SilentSound::isEffectPlaying(int) const {
    return false;
}

void SilentSound::effectsVolumeChanged() {
    // Logged under the public setter's name, with the volume after clamping: a request for 1.5 is
    // recorded as 1.0.
    record("setEffectsVolume", {}, effectsVolume());
}

void SilentSound::playMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicPaused_ = false;
    // The -1 stands for no sound id and is there to reach the loop argument.
    record("playMusic", file, musicVolume(), -1, loop);
}

void SilentSound::stopMusic() {
    musicFile_.clear();
    musicPaused_ = false;
    record("stopMusic");
}

void SilentSound::pauseMusic() {
    // Pausing with no music set leaves the flag false, though the call is still logged.
    musicPaused_ = !musicFile_.empty();
    record("pauseMusic", musicFile_);
}

void SilentSound::resumeMusic() {
    musicPaused_ = false;
    record("resumeMusic", musicFile_);
}

void SilentSound::musicVolumeChanged() {
    record("setMusicVolume", {}, musicVolume());
}

void SilentSound::record(const char* what, std::string file, float volume, int soundId, bool loop) {
    calls_.push_back({what, std::move(file), volume, soundId, loop});
}

int SilentSound::count(const std::string& what) const {
    // Counts from the last clearCalls(), matching the name exactly.
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.what == what; }));
}

int SilentSound::count(const std::string& what, const std::string& file) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.what == what && c.file == file;
    }));
}

}  // namespace eg
