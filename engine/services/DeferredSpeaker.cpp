/*
 * Passes calls on to the real speaker once opened() has created it; before that, preloads and
 * music are only recorded. playEffect opens it unconditionally, music only through
 * openIfMusicIsHeard, and opened() then replays the record.
 */
#include "engine/services/DeferredSpeaker.h"

#include <algorithm>

#include "engine/core/Diag.h"
#include "engine/services/Files.h"
#include "engine/services/SilentSound.h"

namespace eg {

DeferredSpeaker::DeferredSpeaker(Opener open) : open_(std::move(open)) {}

// The real speaker, opened now if it was not yet, with everything asked of it so far.
Sound& DeferredSpeaker::opened() {
    if (opened_) {
        return *opened_;
    }
    opened_ = open_();
    if (!opened_) {
        Diag::log(Diag::ERROR, "Sound: no audio device, playing silently");
        opened_ = std::make_unique<SilentSound>();
    }
    // Volumes go first, so the music below starts at the right level.
    opened_->setEffectsVolume(effectsVolume());
    opened_->setMusicVolume(musicVolume());
    for (const std::string& file : preloads_) {
        opened_->preloadEffect(file);
    }
    preloads_.clear();
    if (music_) {
        // A paused track is started and then paused, so a later resumeMusic has something to
        // resume.
        opened_->playMusic(music_->file, music_->loop);
        if (music_->paused) {
            opened_->pauseMusic();
        }
    }
    return *opened_;
}

void DeferredSpeaker::openIfMusicIsHeard() {
    // Run after a change that could make music audible. A track started at volume 0 leaves the
    // speaker closed; raising the volume to 0.5 opens it, and opened() starts the track.
    if (!opened_ && music_ && !music_->paused && musicVolume() > 0.0f) {
        opened();
    }
}

bool DeferredSpeaker::preloadEffect(const std::string& file) {
    if (opened_) {
        return opened_->preloadEffect(file);
    }
    if (std::find(preloads_.begin(), preloads_.end(), file) == preloads_.end()) {
        preloads_.push_back(file);
    }
    return !Files::instance().fullPathForFilename(file).empty();
}

int DeferredSpeaker::playEffect(const std::string& file) {
    return opened().playEffect(file);
}

void DeferredSpeaker::stopEffect(int soundId) {
    if (opened_) {
        opened_->stopEffect(soundId);
    }
}

bool DeferredSpeaker::isEffectPlaying(int soundId) const {
    // No effect can have started before the speaker opened.
    return opened_ && opened_->isEffectPlaying(soundId);
}

void DeferredSpeaker::playMusic(const std::string& file, bool loop) {
    // Recorded first, because opened() takes the track from music_; the else below keeps a freshly
    // opened speaker from being told to play it twice.
    music_ = Music{file, loop, false};
    if (opened_) {
        opened_->playMusic(file, loop);
    } else {
        openIfMusicIsHeard();
    }
}

void DeferredSpeaker::stopMusic() {
    music_.reset();
    if (opened_) {
        opened_->stopMusic();
    }
}

void DeferredSpeaker::pauseMusic() {
    if (music_) {
        music_->paused = true;
    }
    if (opened_) {
        opened_->pauseMusic();
    }
}

void DeferredSpeaker::resumeMusic() {
    if (music_) {
        music_->paused = false;
    }
    if (opened_) {
        opened_->resumeMusic();
    } else {
        openIfMusicIsHeard();
    }
}

bool DeferredSpeaker::isMusicPlaying() const {
    if (opened_) {
        return opened_->isMusicPlaying();
    }
    // A track held back by zero volume still counts as playing.
    return music_ && !music_->paused;
}

void DeferredSpeaker::effectsVolumeChanged() {
    if (opened_) {
        opened_->setEffectsVolume(effectsVolume());
    }
}

void DeferredSpeaker::musicVolumeChanged() {
    if (opened_) {
        opened_->setMusicVolume(musicVolume());
    } else {
        openIfMusicIsHeard();
    }
}

}  // namespace eg
