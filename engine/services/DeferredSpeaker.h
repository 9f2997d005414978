#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Sound.h"

namespace eg {

// The speaker as the game sees it from the start, opening the real one (the audio plug-in and
// its device) only when something is to be heard: the first effect played, or music playing
// at a volume above zero. Until then it keeps what was asked (the effects to preload, the
// music track, whether it is paused, the volumes) and hands all of it over when it opens. A
// session muted from its start therefore loads no audio library at all. When the device
// cannot open, the speaker plays silently from then on (logged once).
class DeferredSpeaker : public Sound {
public:
    using Opener = std::function<std::unique_ptr<Sound>()>;

    explicit DeferredSpeaker(Opener open);

    Backend backend() const override { return Backend::Speaker; }
    // Whether the real speaker (or its silent stand-in) was opened.
    bool isOpen() const { return opened_ != nullptr; }

    // Before the speaker opens, a preload answers whether the file exists; it is decoded when
    // the speaker opens.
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
    struct Music {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    Sound& opened();
    void openIfMusicIsHeard();

    Opener open_;
    std::unique_ptr<Sound> opened_;
    std::vector<std::string> preloads_;
    std::optional<Music> music_;
};

}  // namespace eg
