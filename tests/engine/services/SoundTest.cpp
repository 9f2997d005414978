/*
 * Tests the shared sound engine through its common interface on two backends. On the silent one,
 * recorder() exposes the calls made, and the tests check those and the music state. On the speaker
 * one, recorder() is null, and the tests rely on effect ids and playing states instead. The engine
 * is reached through a static instance, so the fixture ends it after each test.
 */
#include "engine/services/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/services/DeferredSpeaker.h"
#include "engine/services/Files.h"
#include "engine/services/SilentSound.h"
#include "support/SavedFileSettings.h"

namespace {

class SoundTest : public ::testing::Test {
protected:
    // Derived fixtures inherit this, so an engine started in their SetUp is ended as well.
    void TearDown() override { eg::Sound::end(); }
};

}  // namespace

TEST_F(SoundTest, WithoutAStartTheEngineIsSilentAndRecords) {
    // Ends whatever may have been started before, so that instance() has to fall back to its
    // default engine.
    eg::Sound::end();
    eg::Sound& sound = eg::Sound::instance();
    EXPECT_EQ(sound.backend(), eg::Sound::Backend::Silent);
    ASSERT_NE(eg::Sound::recorder(), nullptr);

    sound.preloadEffect("sounds/button.wav");
    const int first = sound.playEffect("sounds/button.wav");
    const int second = sound.playEffect("sounds/button.wav");
    sound.playMusic("sounds/ui.wav", true);

    const eg::SilentSound& rec = *eg::Sound::recorder();
    // One preload, two plays of the same effect and one music start make four; the indices 0 and 3
    // below depend on this order.
    ASSERT_EQ(rec.calls().size(), 4u);
    EXPECT_EQ(rec.calls()[0].what, "preloadEffect");
    EXPECT_EQ(rec.count("playEffect", "sounds/button.wav"), 2);
    EXPECT_NE(first, second);
    EXPECT_GE(first, 0);
    EXPECT_EQ(rec.calls()[3].what, "playMusic");
    EXPECT_TRUE(rec.calls()[3].loop);
    EXPECT_TRUE(rec.isPreloaded("sounds/button.wav"));
}

TEST_F(SoundTest, SilentMusicKeepsTheStateAPlayerWouldHear) {
    eg::Sound::start(eg::Sound::Backend::Silent);
    eg::Sound& sound = eg::Sound::instance();
    EXPECT_FALSE(sound.isMusicPlaying());
    sound.pauseMusic();  // nothing playing: stays not paused
    EXPECT_FALSE(eg::Sound::recorder()->isMusicPaused());

    sound.playMusic("sounds/ui.wav", true);
    EXPECT_TRUE(sound.isMusicPlaying());
    sound.pauseMusic();
    // Paused music counts as not playing; isMusicPaused() tells it from stopped music.
    EXPECT_FALSE(sound.isMusicPlaying());
    EXPECT_TRUE(eg::Sound::recorder()->isMusicPaused());
    sound.resumeMusic();
    EXPECT_TRUE(sound.isMusicPlaying());
    sound.stopMusic();
    EXPECT_FALSE(sound.isMusicPlaying());
    EXPECT_EQ(eg::Sound::recorder()->musicFile(), "");
}

TEST_F(SoundTest, VolumesAreClampedToZeroToOne) {
    eg::Sound& sound = eg::Sound::instance();
    const struct {
        // -0.2 rises to 0 and 1.7 drops to 1. NaN must read as 0 and needs care in the clamp:
        // comparisons with it are false, so std::clamp, for one, would hand it back unchanged.
        float set, read;
    } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        sound.setMusicVolume(c.set);
        sound.setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(sound.musicVolume(), c.read) << c.set;
        EXPECT_FLOAT_EQ(sound.effectsVolume(), c.read) << c.set;
    }
    // Each effect play records the volume in force, so a muted play is visible.
    sound.playEffect("sounds/link.wav");
    // The last row set NaN, which reads as 0, so that is the volume in force here. Adding or
    // moving rows can change this expectation.
    EXPECT_FLOAT_EQ(eg::Sound::recorder()->calls().back().volume, 0.0f);
}

// The speaker backend on SDL's dummy audio driver: the real decoder and mixer run, only the
// device is silent. It proves the packaged sounds decode and play.
class SpeakerTest : public SoundTest {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio is initialised, so it must be set before the
        // backend can open a device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        eg::Files::instance().setResourceRoot(std::string(WORDLOOM_RESOURCE_DIR) + "/respub");
        eg::Sound::start(eg::Sound::Backend::Speaker);
    }

private:
    // Built with the fixture object, hence before SetUp changes the resource root, and destroyed
    // after TearDown has ended the engine.
    testsupport::SavedFileSettings savedFiles_;
};

TEST_F(SpeakerTest, PlaysEveryGameEffectAndStopsOneById) {
    eg::Sound& sound = eg::Sound::instance();
    EXPECT_EQ(sound.backend(), eg::Sound::Backend::Speaker);
    EXPECT_EQ(eg::Sound::recorder(), nullptr);
    // A cast to a reference throws if the type doesn't match, so this also checks that the speaker
    // backend is a DeferredSpeaker.
    EXPECT_FALSE(dynamic_cast<eg::DeferredSpeaker&>(sound).isOpen()) << "nothing heard yet";
    for (const char* name : {"button", "hint", "shuffle", "link", "wrong", "correct", "excellent",
                             "extra", "coin_fly"}) {
        EXPECT_TRUE(sound.preloadEffect(std::string("sounds/") + name + ".wav")) << name;
    }
    const int id = sound.playEffect("sounds/excellent.wav");
    ASSERT_GE(id, 0);
    EXPECT_TRUE(sound.isEffectPlaying(id));
    EXPECT_TRUE(dynamic_cast<eg::DeferredSpeaker&>(sound).isOpen());
    // A second effect runs beside the first to show that stopEffect ends just the one named. Both
    // must last longer than these few calls for the checks to hold.
    const int other = sound.playEffect("sounds/hint.wav");
    sound.stopEffect(id);
    EXPECT_FALSE(sound.isEffectPlaying(id));
    EXPECT_TRUE(sound.isEffectPlaying(other));
}

TEST_F(SpeakerTest, MusicPlaysPausesResumesAndStops) {
    eg::Sound& sound = eg::Sound::instance();
    // Set while the device is still closed, so reading 0.25 back after playMusic shows that the
    // volume survives the opening.
    sound.setMusicVolume(0.25f);
    sound.playMusic("sounds/ui.wav", true);
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.25f);
    sound.pauseMusic();
    EXPECT_FALSE(sound.isMusicPlaying());
    sound.resumeMusic();
    EXPECT_TRUE(sound.isMusicPlaying());
    sound.stopMusic();
    EXPECT_FALSE(sound.isMusicPlaying());
}

TEST_F(SpeakerTest, AMissingFilePlaysNothing) {
    eg::Sound& sound = eg::Sound::instance();
    EXPECT_FALSE(sound.preloadEffect("sounds/none.wav"));
    // -1 stands for an effect that could not be played; ids of played effects are 0 or more.
    EXPECT_EQ(sound.playEffect("sounds/none.wav"), -1);
    sound.playMusic("sounds/none.wav", true);
    EXPECT_FALSE(sound.isMusicPlaying());
}
