#pragma once

// The game's sounds by name, over the engine's audio engine. Only the operations the runtime
// drives exist so far, and they play nothing: the audio table, effects and volumes are still
// to be written.
class QXAudioManager {
public:
    enum MusicStatus { MS_STOP = 0, MS_UI = 1 };

    static void Initialize();
    static void playMusic(MusicStatus status);
    static void pauseMusic();
    static void resumeMusic();
    static void Update(float dt);
};
