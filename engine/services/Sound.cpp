#include "engine/services/Sound.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/services/DeferredSpeaker.h"
#include "engine/services/PluginLibrary.h"
#include "engine/services/SilentSound.h"

namespace eg {

namespace {

// The backend in use, kept in the current engine context.
struct SoundSlot {
    std::unique_ptr<Sound> sound;
};

// The speaker back-end (SDL2_mixer) is a plug-in, loaded when the speaker first has something
// to play.
constexpr const char* kAudioPlugin = "libwordloom_audio.so";
using OpenSpeaker = Sound* (*)();

std::unique_ptr<Sound> openSpeaker() {
    auto open = PluginLibrary::entry<OpenSpeaker>(kAudioPlugin, "wordloom_open_speaker");
    return std::unique_ptr<Sound>(open != nullptr ? open() : nullptr);
}

}  // namespace

std::unique_ptr<Sound>& Sound::current() {
    return Context::current().get<SoundSlot>().sound;
}

void Sound::start(Backend backend) {
    end();
    if (backend == Backend::Speaker) {
        current() = std::make_unique<DeferredSpeaker>(&openSpeaker);
    } else {
        current() = std::make_unique<SilentSound>();
    }
}

Sound& Sound::instance() {
    if (!current()) {
        current() = std::make_unique<SilentSound>();
    }
    return *current();
}

void Sound::end() {
    current().reset();
}

SilentSound* Sound::recorder() {
    return dynamic_cast<SilentSound*>(&instance());
}

namespace {

float clampVolume(float volume) {
    if (!(volume > 0.0f)) {
        return 0.0f;  // also catches NaN
    }
    return std::min(volume, 1.0f);
}

}  // namespace

void Sound::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    effectsVolumeChanged();
}

void Sound::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    musicVolumeChanged();
}

}  // namespace eg
