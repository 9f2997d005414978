#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Sound.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eg {

// The audio engine that reaches the speaker, on SDL2_mixer. Effects are decoded once into
// memory and mixed on a fixed set of channels; each play gets a fresh id so that an id whose
// channel was reused by a later play no longer stops it. Only `Sound::start` creates it,
// through the audio plug-in (libwordloom_audio.so), which this class is built into.
class MixerSound : public Sound {
public:
    // Opens the default audio device; nullptr (logged) when there is none.
    static std::unique_ptr<MixerSound> open();
    ~MixerSound() override;

    Backend backend() const override { return Backend::Speaker; }

    bool preloadEffect(const std::string& file) override;
    int playEffect(const std::string& file) override;
    void stopEffect(int soundId) override;
    bool isEffectPlaying(int soundId) const override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

protected:
    void effectsVolumeChanged() override;
    void musicVolumeChanged() override;

private:
    MixerSound();
    Mix_Chunk* effect(const std::string& file);
    int channelOf(int soundId) const;

    std::map<std::string, Mix_Chunk*> effects_;
    std::vector<int> channelSoundIds_;  // the id of the last play on each channel
    _Mix_Music* music_ = nullptr;
};

}  // namespace eg
