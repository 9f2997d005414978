#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/services/Sound.h"

namespace eg {

// The audio engine of headless runs and tests: it plays nothing but keeps the state a player
// would hear (music file, paused, volumes) and a log of every call, so tests can check what
// the game asked for and in which order. Effects finish at once.
class SilentSound : public Sound {
public:
    struct Call {
        std::string what;  // the method name, e.g. "playEffect"
        std::string file;  // the file named, if any
        float volume = 0.0f;
        int soundId = -1;
        bool loop = false;
    };

    Backend backend() const override { return Backend::Silent; }

    bool preloadEffect(const std::string& file) override;
    int playEffect(const std::string& file) override;
    void stopEffect(int soundId) override;
    bool isEffectPlaying(int soundId) const override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !musicFile_.empty() && !musicPaused_; }

    const std::vector<Call>& calls() const { return calls_; }
    // How many calls of `what` were made, optionally only those naming `file`.
    int count(const std::string& what) const;
    int count(const std::string& what, const std::string& file) const;
    void clearCalls() { calls_.clear(); }

    bool isPreloaded(const std::string& file) const { return preloaded_.count(file) != 0; }
    const std::string& musicFile() const { return musicFile_; }
    bool isMusicPaused() const { return musicPaused_; }

protected:
    void effectsVolumeChanged() override;
    void musicVolumeChanged() override;

private:
    void record(const char* what, std::string file = {}, float volume = 0.0f, int soundId = -1,
                bool loop = false);

    std::vector<Call> calls_;
    std::set<std::string> preloaded_;
    std::string musicFile_;
    bool musicPaused_ = false;
};

}  // namespace eg
