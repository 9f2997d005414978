#pragma once

#include <memory>
#include <string>

namespace eg {

class SilentSound;

// The simple audio engine: one looping background music track and any number of short
// effects, each preloaded once and then played from memory. The process picks its backend
// at start: the speaker (SDL2_mixer, opened on first need) for a player, or a silent one that only
// records what was asked of it, for headless runs and tests. Volumes are 0..1; 0 mutes without
// stopping.
class Sound {
public:
    enum class Backend { Silent, Speaker };

    virtual ~Sound() = default;

    // Chooses the engine context's backend, ending the previous one. The speaker opens its
    // audio device when it first has something to be heard (`DeferredSpeaker`); one that
    // cannot open it plays silently from then on (logged).
    static void start(Backend backend);
    // The backend in use; the silent one when `start` was never called.
    static Sound& instance();
    // Ends the backend in use (the next `instance` call starts a silent one).
    static void end();
    // The silent backend in use, or nullptr while the speaker plays: what tests read.
    static SilentSound* recorder();

    virtual Backend backend() const = 0;

    // Effects. `file` is a resource name, resolved through the file service. An effect that
    // was not preloaded is loaded on its first play. `playEffect` answers the id of this
    // play, or -1 when nothing plays (unreadable file, no free channel).
    virtual bool preloadEffect(const std::string& file) = 0;
    virtual int playEffect(const std::string& file) = 0;
    virtual void stopEffect(int soundId) = 0;
    virtual bool isEffectPlaying(int soundId) const = 0;
    // Volumes are clamped to 0..1 (NaN reads as 0) and apply to what plays now and later.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // The music track: playing a new file replaces the one playing.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

protected:
    // Each backend passes a changed volume on to what it drives.
    virtual void effectsVolumeChanged() = 0;
    virtual void musicVolumeChanged() = 0;
    // A fresh id for a play of an effect.
    int nextSoundId() { return nextSoundId_++; }

private:
    static std::unique_ptr<Sound>& current();

    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    int nextSoundId_ = 1;
};

}  // namespace eg
