/*
 * Plays effects and music through SDL_mixer. Effects are resolved through the file service,
 * decoded on first use and kept until the destructor, while one music track at a time is loaded
 * and freed. channelSoundIds_ links the ids given to callers with mixer channels, so stopping or
 * querying an effect starts with a search of that table. The device must be open before an object
 * is constructed, which open() ensures.
 */
#include "engine/services/MixerSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Diag.h"
#include "engine/services/Files.h"

namespace eg {

namespace {

// Sizes both the mixer's channels and channelSoundIds_, which must agree because a channel number
// indexes the table.
constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;

int mixerVolume(float volume) {
    // Rounds to the nearest of the mixer's steps up to 128: 0.7 gives 89.6 and so 90, where
    // truncation would give 89.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

std::string resolve(const std::string& file) {
    std::string path = Files::instance().fullPathForFilename(file);
    if (path.empty()) {
        Diag::log(Diag::ERROR, "Sound: file not found: %s", file.c_str());
    }
    return path;
}

}  // namespace

std::unique_ptr<MixerSound> MixerSound::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Diag::log(Diag::ERROR, "Sound: audio unavailable: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Diag::log(Diag::ERROR, "Sound: cannot open the audio device: %s", Mix_GetError());
        // Undoes the steps that succeeded, in reverse order.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerSound>(new MixerSound());
}

MixerSound::MixerSound() : channelSoundIds_(kChannels, -1) {
    Mix_AllocateChannels(kChannels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

MixerSound::~MixerSound() {
    // Playback stops before the samples it reads are freed, and everything is freed before the
    // device closes.
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& [file, chunk] : effects_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSound::effect(const std::string& file) {
    // Keyed by the name as passed, not the resolved path, so a cached effect ignores later search
    // path changes. Failures are not cached and are tried again at the next call.
    auto found = effects_.find(file);
    if (found != effects_.end()) {
        return found->second;
    }
    const std::string path = resolve(file);
    if (path.empty()) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Diag::log(Diag::ERROR, "Sound: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    effects_.emplace(file, chunk);
    return chunk;
}

bool MixerSound::preloadEffect(const std::string& file) {
    return effect(file) != nullptr;
}

int MixerSound::playEffect(const std::string& file) {
    Mix_Chunk* chunk = effect(file);
    if (!chunk) {
        return -1;
    }
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels) {
        Diag::log(Diag::WARN, "Sound: no free channel for %s", file.c_str());
        return -1;
    }
    // The mixer picks the channel, so its volume can only be set once the play call has returned
    // the number.
    Mix_Volume(channel, mixerVolume(effectsVolume()));
    const int soundId = nextSoundId();
    // Overwrites the id of the channel's previous play. If id 7 ended on channel 3 and id 8 now
    // plays there, channelOf(7) gives -1.
    channelSoundIds_[channel] = soundId;
    return soundId;
}

int MixerSound::channelOf(int soundId) const {
    // An id of -1 matches a channel that never played or was stopped, so passing on a failed
    // play's result halts nothing audible.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelSoundIds_[channel] == soundId) {
            return channel;
        }
    }
    return -1;
}

void MixerSound::stopEffect(int soundId) {
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelSoundIds_[channel] = -1;
    }
}

bool MixerSound::isEffectPlaying(int soundId) const {
    const int channel = channelOf(soundId);
    // An effect that ends by itself leaves its id in the table, so the mixer is asked as well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerSound::effectsVolumeChanged() {
    Mix_Volume(-1, mixerVolume(effectsVolume()));
}

void MixerSound::playMusic(const std::string& file, bool loop) {
    // The old track goes first, so a new one that cannot be found or decoded leaves silence.
    stopMusic();
    const std::string path = resolve(file);
    if (path.empty()) {
        return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        Diag::log(Diag::ERROR, "Sound: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume()));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        Diag::log(Diag::ERROR, "Sound: cannot play %s: %s", path.c_str(), Mix_GetError());
    }
}

void MixerSound::stopMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
}

void MixerSound::pauseMusic() {
    Mix_PauseMusic();
}

void MixerSound::resumeMusic() {
    Mix_ResumeMusic();
}

bool MixerSound::isMusicPlaying() const {
    // The mixer still counts paused music as playing, hence the separate pause check.
    return music_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerSound::musicVolumeChanged() {
    Mix_VolumeMusic(mixerVolume(musicVolume()));
}

}  // namespace eg

// The audio plug-in's entry: the speaker, or nullptr (logged) when no audio device opens.
extern "C" eg::Sound* wordloom_open_speaker() {
    // Ownership passes to the caller; openSpeaker() in Sound.cpp puts the pointer back into a
    // unique_ptr.
    return eg::MixerSound::open().release();
}
