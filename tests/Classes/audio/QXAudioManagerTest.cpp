/*
 * Drives the process-wide QXAudioManager against a silent engine whose recorder keeps the calls it
 * receives. Names go in through playEffect, playMusic or a scene's SoundHook, are looked up in the
 * audio table, and come out as file names in the recorder. Mutes and volumes are checked on both
 * sides, since what the manager was told and what the engine is set to can differ. Time moves only
 * when a test calls Update. The fixture resets shared state around each test, while the death test
 * runs its statements in child processes.
 */
#include "audio/QXAudioManager.h"
#include "support/SilentAudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scenefile/SoundHook.h"
#include "engine/services/SilentSound.h"
#include "libOrvSDK/core/OrvLog.h"
#include "support/TempDir.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"

using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// An audio table with a repeated effect name, an unknown kind and an unsafe file name.
const char kAudioTable[] =
    "int\tstring\tstring\tstring\n-\n-\n-\n"
    "1\tui\tsounds/ui.wav\tmusic\n"
    "2\tbutton\tsounds/button.wav\teffect\n"
    "3\tcoin_fly\tsounds/coin_fly.wav\teffect\n"
    "4\thint\tsounds/hint_old.wav\teffect\n"
    "5\twind\tsounds/wind.wav\tambient\n"
    "6\tescape\t../outside.wav\teffect\n"
    "7\tclick\tsounds/button.wav\teffect\n"
    "8\thint\tsounds/hint.wav\teffect\n";

// The manager is process-wide and initialises once; each test starts from a fresh silent
// engine, the table above, full volumes and no music.
class QXAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size leaves out the terminating zero of the array, so that byte is not taken as part
        // of the table.
        ASSERT_TRUE(testsupport::startSilentAudioManager(kAudioTable, sizeof kAudioTable - 1));
        QXAudioManager::setMusicVolume(1.0f);
        QXAudioManager::setEffectVolume(1.0f);
        QXAudioManager::playMusic(QXAudioManager::MS_STOP);
        // Comes last, so that the volume and stop calls made just above are not counted by the
        // test.
        recorder().clearCalls();
    }
    void TearDown() override {
        // An empty function removes the sink a test may have set; such a sink can hold references
        // to that test's local variables, which are gone by now.
        OrvRedirectLog({});
        // Both mutes live in the manager, not in the fixture, and would otherwise silence the next
        // test.
        QXAudioManager::setSessionMuted(false);
        QXAudioManager::SetMute(false);
    }

    static eg::SilentSound& recorder() { return *eg::Sound::recorder(); }
    // Counts the plays of one file; recorder().count("playEffect") without a file counts the plays
    // of all files.
    static int plays(const std::string& file) { return recorder().count("playEffect", file); }
};

}  // namespace

TEST_F(QXAudioManagerTest, EffectsAndMusicComeFromTheAudioTable) {
    // The preloaded files come from the effect rows. For "hint" it is the file of the last row,
    // sounds/hint.wav.
    for (const char* file : {"sounds/button.wav", "sounds/coin_fly.wav", "sounds/hint.wav"}) {
        EXPECT_TRUE(recorder().isPreloaded(file)) << file;
    }
    EXPECT_FALSE(recorder().isPreloaded("sounds/ui.wav")) << "music is streamed, not preloaded";
    EXPECT_FALSE(recorder().isPreloaded("../outside.wav"));

    QXAudioManager::playEffect("button", 0.02f);
    QXAudioManager::playMusic(std::string("ui"));
    EXPECT_EQ(plays("sounds/button.wav"), 1);
    ASSERT_EQ(recorder().count("playMusic"), 1);
    EXPECT_EQ(recorder().musicFile(), "sounds/ui.wav");
    // Music is started as a loop. playMusic was the latest request, so its record is the last one.
    EXPECT_TRUE(recorder().calls().back().loop);
}

TEST_F(QXAudioManagerTest, ARepeatedEffectNameReplacesItsFile) {
    // Rows 4 and 8 both name "hint". The later row wins, and the file of the earlier one can no
    // longer be found by a reverse lookup either.
    QXAudioManager::playEffect("hint", 0.02f);
    EXPECT_EQ(plays("sounds/hint.wav"), 1);
    EXPECT_EQ(plays("sounds/hint_old.wav"), 0);
    EXPECT_EQ(QXAudioManager::FindSoundNameByFileName("sounds/hint_old.wav"), "");
    EXPECT_EQ(QXAudioManager::FindSoundNameByFileName("sounds/hint.wav"), "hint");
    // Two names share a file: the first in name order answers.
    EXPECT_EQ(QXAudioManager::FindSoundNameByFileName("sounds/button.wav"), "button");
    EXPECT_EQ(QXAudioManager::FindSoundNameByFileName("sounds/ui.wav"), "") << "music is no effect";
    EXPECT_EQ(QXAudioManager::FindSoundNameByFileName(nullptr), "");
}

TEST_F(QXAudioManagerTest, OtherKindsAndUnsafeFilesAreNotLoaded) {
    std::vector<std::string> errors;
    // Two channels are captured: the redirected log receives the complaints about effects, and the
    // log file the one about music.
    OrvRedirectLog([&](int, const char* text) { errors.emplace_back(text); });
    TempDir logDir("audio-kinds");
    LogCapture log(logDir.file("log.txt"));

    // "wind" has a kind that is neither music nor effect, and "escape" has a path that climbs out
    // of the resource folder. Neither was registered, so both end like unknown names.
    QXAudioManager::playEffect("wind", 0.02f);
    QXAudioManager::playEffect("escape", 0.02f);
    QXAudioManager::playMusic(std::string("wind"));
    EXPECT_EQ(recorder().count("playEffect"), 0);
    EXPECT_EQ(recorder().count("playMusic"), 0);
    // Each refused effect yields two messages, the failed assertion and then the warning, so two
    // calls give four entries. The assertion only reports; execution goes on.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Assertion failed: szName:wind", "Warning: Sound not preloaded",
                          "Assertion failed: szName:escape", "Warning: Sound not preloaded"}));
    EXPECT_EQ(log.text(), "ERROR QXAudioManager: Music not found\n");
}

TEST_F(QXAudioManagerTest, AnEffectPlaysOncePerMinimumInterval) {
    // The first play finds no earlier one to wait for and sounds at once. The second comes at the
    // same moment, 0 seconds later, and is dropped.
    QXAudioManager::playEffect("coin_fly", 0.02f);
    QXAudioManager::playEffect("coin_fly", 0.02f);
    QXAudioManager::playEffect("button", 0.02f);
    EXPECT_EQ(plays("sounds/coin_fly.wav"), 1) << "two plays in one frame make one sound";
    EXPECT_EQ(plays("sounds/button.wav"), 1) << "each effect has its own interval";

    // Now 0.01 seconds have passed since the play that sounded, less than the 0.02 asked for, so
    // the next request is dropped. The second Update brings the total to 0.02, which is enough:
    // the limit itself counts as elapsed.
    QXAudioManager::Update(0.01f);
    QXAudioManager::playEffect("coin_fly", 0.02f);
    EXPECT_EQ(plays("sounds/coin_fly.wav"), 1);
    QXAudioManager::Update(0.01f);
    QXAudioManager::playEffect("coin_fly", 0.02f);
    EXPECT_EQ(plays("sounds/coin_fly.wav"), 2) << "0.02 seconds later it plays again";

    QXAudioManager::Update(0.03f);
    // With an interval of zero both requests sound although no time passes between them, which
    // takes the count from 2 to 4.
    QXAudioManager::playEffect("coin_fly", 0.0f);
    QXAudioManager::playEffect("coin_fly", 0.0f);
    EXPECT_EQ(plays("sounds/coin_fly.wav"), 4) << "no interval, no throttle";
}

TEST_F(QXAudioManagerTest, EffectsStayOffAtVolumeZeroWhateverTheEngineVolume) {
    QXAudioManager::setEffectVolume(0.0f);
    EXPECT_EQ(QXAudioManager::getEffectVolume(), 0.0f);
    // Raises the volume in the engine behind the manager's back. The manager goes by its own
    // effect volume, still 0, and sends no play at all.
    eg::Sound::instance().setEffectsVolume(1.0f);
    QXAudioManager::playEffect("button", 0.02f);
    EXPECT_EQ(recorder().count("playEffect"), 0);

    // The earlier request was not held back for later: only the one made after the volume is
    // raised reaches the engine.
    QXAudioManager::setEffectVolume(0.5f);
    QXAudioManager::playEffect("button", 0.02f);
    EXPECT_EQ(plays("sounds/button.wav"), 1);
}

TEST_F(QXAudioManagerTest, TheSameMusicStatusTwiceStartsTheMusicOnce) {
    QXAudioManager::playMusic(QXAudioManager::MS_UI);
    // Asking for the status already in force does nothing, so the track is not restarted from its
    // beginning.
    QXAudioManager::playMusic(QXAudioManager::MS_UI);
    EXPECT_EQ(recorder().count("playMusic", "sounds/ui.wav"), 1);
    EXPECT_EQ(QXAudioManager::getMusicStatus(), QXAudioManager::MS_UI);

    QXAudioManager::pauseMusic();
    EXPECT_TRUE(recorder().isMusicPaused());
    QXAudioManager::resumeMusic();
    EXPECT_TRUE(recorder().isMusicPlaying());

    QXAudioManager::playMusic(QXAudioManager::MS_STOP);
    QXAudioManager::playMusic(QXAudioManager::MS_STOP);
    // The stop made in SetUp is not in this count because the recorder was cleared after it. Of
    // the two stops here only the first changes the status and reaches the engine.
    EXPECT_EQ(recorder().count("stopMusic"), 1);
    EXPECT_FALSE(recorder().isMusicPlaying());
}

TEST_F(QXAudioManagerTest, UnmutingRestoresTheMusicVolumeLastSet) {
    // A value other than the full volume of SetUp, so that a return to a default would show.
    QXAudioManager::setMusicVolume(0.6f);
    QXAudioManager::SetMute(true);
    EXPECT_EQ(QXAudioManager::getMusicVolume(), 0.0f);
    QXAudioManager::playEffect("button", 0.02f);
    EXPECT_EQ(plays("sounds/button.wav"), 1) << "mute leaves effects alone";
    EXPECT_EQ(QXAudioManager::getEffectVolume(), 1.0f);
    // Muting again while muted must not save the current volume of 0 as the one to restore; 0.6
    // has to survive both calls.
    QXAudioManager::SetMute(true);
    QXAudioManager::SetMute(false);
    EXPECT_FLOAT_EQ(QXAudioManager::getMusicVolume(), 0.6f);
}

TEST_F(QXAudioManagerTest, SceneSoundKeyframesPlayTheNamedEffect) {
    // A scene knows the file, not the effect name. The hook finds the effect that plays this file,
    // so its throttle applies and the second keyframe in the same moment is dropped.
    eg::SoundHook::play("sounds/coin_fly.wav");
    eg::SoundHook::play("sounds/coin_fly.wav");
    EXPECT_EQ(plays("sounds/coin_fly.wav"), 1) << "keyframes share the effect's interval";

    TempDir logDir("audio-hook");
    LogCapture log(logDir.file("log.txt"));
    eg::SoundHook::play("sounds/unknown.wav");
    // Still the single play of coin_fly: an unknown file gives a warning and no sound.
    EXPECT_EQ(recorder().count("playEffect"), 1);
    EXPECT_EQ(log.text(),
              "WARN QXAudioManager: no effect of the audio table plays "
              "sounds/unknown.wav\n");
}

TEST(QXAudioManagerDeathTest, InitialisingTwiceOrFinalisingFirstStopsTheProgram) {
    // In this style the child starts the test program afresh and runs only this test, so it does
    // not inherit a manager that other tests initialised.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first Initialize is made only if needed, so the second call is the one that has to stop
    // the program, whatever ran before.
    EXPECT_DEATH(
        {
            if (!QXAudioManager::isInitialized()) {
                QXAudioManager::Initialize();
            }
            QXAudioManager::Initialize();
        },
        "Classes/audio/QXAudioManager:[0-9]+\nError: Audio manager already initialized");
    // The child process runs this test alone, so nothing has initialised the manager there.
    EXPECT_DEATH(QXAudioManager::Finalize(),
                 "Classes/audio/QXAudioManager:[0-9]+\nError: Audio manager not initialized");
}

// The session mute (--mute, Ctrl+M) holds whatever the settings or adverts set meanwhile,
// and lifting it brings back what they chose.
TEST_F(QXAudioManagerTest, ASessionMuteHoldsUntilLiftedAndThenRestoresTheChosenVolumes) {
    QXAudioManager::setSessionMuted(true);
    EXPECT_TRUE(QXAudioManager::isSessionMuted());
    // Read from the engine and not from the manager, because the session mute acts on what the
    // engine is given.
    EXPECT_EQ(eg::Sound::instance().musicVolume(), 0.0f);
    EXPECT_EQ(eg::Sound::instance().effectsVolume(), 0.0f);

    // What the saved settings and an advert do while muted.
    QXAudioManager::setMusicVolume(0.8f);
    QXAudioManager::setEffectVolume(1.0f);
    // An advert's mute ends here while the session mute is on. Ending it must not bring the music
    // back.
    QXAudioManager::SetMute(true);
    QXAudioManager::SetMute(false);
    QXAudioManager::playEffect("button", 0.02f);
    QXAudioManager::playMusic(QXAudioManager::MS_UI);
    EXPECT_EQ(eg::Sound::instance().musicVolume(), 0.0f);
    EXPECT_EQ(eg::Sound::instance().effectsVolume(), 0.0f);
    // The effect requested during the mute is dropped, not queued, which is why the count after
    // lifting the mute is 1 and not 2.
    EXPECT_EQ(plays("sounds/button.wav"), 0);

    QXAudioManager::setSessionMuted(false);
    // The volume of 0.8 was set during the mute. It was remembered then and is applied only now.
    EXPECT_FLOAT_EQ(eg::Sound::instance().musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(eg::Sound::instance().effectsVolume(), 1.0f);
    QXAudioManager::playEffect("button", 0.02f);
    EXPECT_EQ(plays("sounds/button.wav"), 1);
}

TEST_F(QXAudioManagerTest, LiftingTheSessionMuteKeepsAnAdvertsMusicMute) {
    // The two mutes overlap and are tracked separately. Lifting the session mute frees the
    // effects, which SetMute does not touch, but the music stays at 0 until SetMute(false) ends
    // the other one.
    QXAudioManager::SetMute(true);
    QXAudioManager::setSessionMuted(true);
    QXAudioManager::setSessionMuted(false);
    EXPECT_EQ(eg::Sound::instance().musicVolume(), 0.0f) << "the video still plays";
    EXPECT_EQ(eg::Sound::instance().effectsVolume(), 1.0f);
    QXAudioManager::SetMute(false);
    EXPECT_EQ(eg::Sound::instance().musicVolume(), 1.0f);
}
