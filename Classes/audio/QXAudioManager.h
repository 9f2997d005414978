#pragma once

#include <string>

// The game's sounds by name. Game code and scene files say "button" or "coin_fly"; the audio
// table maps each name to a file and a kind (one looping music track or short effects), so
// content can change a sound without touching code. Every effect is preloaded at start so that
// playing one never reads a file, and an effect started again within its minimum interval is
// dropped, which keeps a burst of identical triggers (coins landing in one frame) to one
// sound. The volumes the settings choose are kept here, so a temporary mute (a video advert)
// restores them exactly. The player can also silence the whole session (the host's --mute and
// Ctrl+M): while it is silenced the engine gets volume 0 and no effect starts, whatever the
// settings or adverts set meanwhile, and lifting it brings back what they chose. All state
// belongs to the current engine context and to the main thread.
class QXAudioManager {
public:
    enum MusicStatus { MS_STOP = 0, MS_UI = 1 };

    // Once per engine context: a second call stops the program.
    static void Initialize();
    static bool isInitialized();
    // Reads the audio table into the music and effect maps and preloads every effect.
    static void load();
    // Ends the audio engine; before Initialize it stops the program.
    static void Finalize();
    // Advances the clock of the effect intervals; once per frame.
    static void Update(float dt);

    // Plays the named effect unless effects are off or the same effect started less than
    // `minInterval` seconds ago.
    static void playEffect(const char* name, float minInterval);
    // Plays the named music track, looping.
    static void playMusic(const std::string& name);
    // Switches the music to what `status` stands for; the status in force changes nothing.
    static void playMusic(MusicStatus status);
    static MusicStatus getMusicStatus();
    static void pauseMusic();
    static void resumeMusic();

    static void setMusicVolume(float volume);
    static float getMusicVolume();
    static void setEffectVolume(float volume);
    static float getEffectVolume();
    // Silences the music (true) or brings back the volume last set (false); effects go on.
    static void SetMute(bool mute);
    // Silences music and effects for the session (true) or lifts it (false); may be called
    // before Initialize.
    static void setSessionMuted(bool muted);
    static bool isSessionMuted();

    // The first effect name, in name order, whose file is `file`; empty when none.
    static std::string FindSoundNameByFileName(const char* file);
};
