/*
 * Exercises a speaker that puts off opening its audio device until something is to be heard. A
 * factory passed to its constructor takes the device's place: it returns a SilentSound, whose
 * recorded calls show what the speaker handed over, or null to act out a machine without audio.
 * Tests drive either the fixture's speaker or, for the scenario tables, a new one per row, so that
 * one row's state can't reach the next.
 */
#include "engine/services/DeferredSpeaker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Diag.h"
#include "engine/services/Files.h"
#include "engine/services/SilentSound.h"
#include "support/SavedFileSettings.h"
#include "support/TempDir.h"

namespace {

using eg::DeferredSpeaker;
using eg::SilentSound;

// A deferred speaker whose "device" is a recording engine, so a test sees when it was opened
// and what was handed over to it.
class DeferredSpeakerTest : public ::testing::Test {
protected:
    // The factory captures `this` and runs when the speaker opens its device, so it reads
    // deviceAvailable_ at that moment and a test can still clear the flag after construction. The
    // one-byte files only have to exist for lookups; they hold no playable audio.
    DeferredSpeakerTest()
        : speaker_([this]() -> std::unique_ptr<eg::Sound> {
              // Counted before the availability check, so a failed attempt shows in opens_ too.
              ++opens_;
              if (!deviceAvailable_) {
                  return nullptr;
              }
              auto device = std::make_unique<SilentSound>();
              // A raw pointer, because ownership passes to the speaker with the return; it must
              // not be used after the speaker has let the device go.
              device_ = device.get();
              return device;
          }) {
        eg::Files::instance().setResourceRoot(dir_.path().string());
        eg::Files::instance().setSearchPaths({""});
        std::ofstream(dir_.file("tap.wav")) << "x";
        std::ofstream(dir_.file("ui.wav")) << "x";
    }

    // Member order matters: savedFiles_ is built before the constructor body changes the file
    // service and destroyed after dir_ and speaker_. speaker_ comes last, so the members its
    // factory uses are ready before it and outlive it.
    testsupport::SavedFileSettings savedFiles_;
    testsupport::TempDir dir_{"deferred-speaker"};
    bool deviceAvailable_ = true;
    int opens_ = 0;
    SilentSound* device_ = nullptr;
    DeferredSpeaker speaker_;
};

// One table row: `run` gets the speaker through its Sound interface, and `name` labels a failure.
struct Scenario {
    const char* name;
    std::function<void(eg::Sound&)> run;
};

// Nothing audible was asked for: no device is opened, whatever else happened.
TEST_F(DeferredSpeakerTest, NothingToBeHeardOpensNoDevice) {
    const Scenario scenarios[] = {
        {"preloads", [](eg::Sound& s) { s.preloadEffect("tap.wav"); }},
        {"music at volume 0",
         [](eg::Sound& s) {
             s.setMusicVolume(0.0f);
             s.playMusic("ui.wav", true);
             s.setEffectsVolume(0.7f);
         }},
        {"paused music turned up",
         [](eg::Sound& s) {
             // Muted first so that playMusic itself doesn't open the device; the row then tests
             // turning up the volume of paused music.
             s.setMusicVolume(0.0f);
             s.playMusic("ui.wav", true);
             s.pauseMusic();
             s.setMusicVolume(1.0f);
         }},
        {"stopped music turned up",
         [](eg::Sound& s) {
             s.setMusicVolume(0.0f);
             s.playMusic("ui.wav", true);
             s.stopMusic();
             s.setMusicVolume(1.0f);
             // Resuming must not open the device either, since the stop left nothing to resume.
             s.resumeMusic();
         }},
        {"stopping and asking about effects",
         [](eg::Sound& s) {
             s.stopEffect(3);
             EXPECT_FALSE(s.isEffectPlaying(3));
         }},
    };
    for (const Scenario& scenario : scenarios) {
        // Each row gets its own speaker while opens_ adds up over the rows, so the zero check
        // after the loop covers the whole table.
        DeferredSpeaker speaker([this] {
            ++opens_;
            return std::make_unique<SilentSound>();
        });
        scenario.run(speaker);
        EXPECT_FALSE(speaker.isOpen()) << scenario.name;
    }
    EXPECT_EQ(opens_, 0);
}

// What opens the device, and what the device is given then: the volumes, every effect
// preloaded so far, and the music with its loop and pause.
TEST_F(DeferredSpeakerTest, TheFirstSoundHeardOpensTheDeviceWithEverythingAskedSoFar) {
    speaker_.setEffectsVolume(0.5f);
    // Volume 0 keeps playMusic from opening the device. The pause then keeps it closed when the
    // volume rises to 0.8, which leaves resumeMusic as the call that opens it.
    speaker_.setMusicVolume(0.0f);
    EXPECT_TRUE(speaker_.preloadEffect("tap.wav"));
    // The repeated preload must reach the device once, as the count of 1 below checks.
    EXPECT_TRUE(speaker_.preloadEffect("tap.wav"));
    speaker_.playMusic("ui.wav", true);
    EXPECT_TRUE(speaker_.isMusicPlaying()) << "playing, only silently";
    speaker_.pauseMusic();
    EXPECT_FALSE(speaker_.isMusicPlaying());
    speaker_.setMusicVolume(0.8f);
    ASSERT_FALSE(speaker_.isOpen()) << "paused music is not heard";

    speaker_.resumeMusic();
    ASSERT_TRUE(speaker_.isOpen());
    ASSERT_NE(device_, nullptr);
    EXPECT_EQ(opens_, 1);
    EXPECT_FLOAT_EQ(device_->effectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(device_->musicVolume(), 0.8f);
    EXPECT_EQ(device_->count("preloadEffect", "tap.wav"), 1);
    EXPECT_EQ(device_->musicFile(), "ui.wav");
    // Reads the loop flag from the last recorded call, so it relies on the music being started
    // after the preload is passed on.
    EXPECT_TRUE(device_->calls().back().loop);
    EXPECT_TRUE(speaker_.isMusicPlaying());

    // From now on everything goes straight to the device, which is not opened again.
    const int id = speaker_.playEffect("tap.wav");
    EXPECT_GE(id, 0);
    speaker_.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(device_->effectsVolume(), 0.25f);
    speaker_.pauseMusic();
    EXPECT_TRUE(device_->isMusicPaused());
    speaker_.stopMusic();
    EXPECT_EQ(device_->musicFile(), "");
    EXPECT_EQ(opens_, 1);
}

// Each row ends with the call that must open the device. An effect does so even at volume 0, while
// music waits for a volume above 0, here 0.1.
TEST_F(DeferredSpeakerTest, AnEffectOrAudibleMusicOpensTheDevice) {
    const Scenario scenarios[] = {
        {"an effect, even at volume 0",
         [](eg::Sound& s) {
             s.setEffectsVolume(0.0f);
             s.playEffect("tap.wav");
         }},
        {"music at its default volume", [](eg::Sound& s) { s.playMusic("ui.wav", false); }},
        {"muted music turned up",
         [](eg::Sound& s) {
             s.setMusicVolume(0.0f);
             s.playMusic("ui.wav", false);
             s.setMusicVolume(0.1f);
         }},
    };
    for (const Scenario& scenario : scenarios) {
        // Reset so that the null check below proves this row opened a device of its own.
        device_ = nullptr;
        DeferredSpeaker speaker([this] {
            auto device = std::make_unique<SilentSound>();
            device_ = device.get();
            return device;
        });
        scenario.run(speaker);
        ASSERT_TRUE(speaker.isOpen()) << scenario.name;
        ASSERT_NE(device_, nullptr) << scenario.name;
        // The sum is 1 in every row: the sound that caused the opening must reach the device once,
        // neither lost nor played a second time by the handover.
        EXPECT_EQ(device_->count("playEffect") + device_->count("playMusic"), 1) << scenario.name;
    }
}

// A preload before the device opens answers whether the file is there at all.
TEST_F(DeferredSpeakerTest, APreloadBeforeOpeningAnswersWhetherTheFileExists) {
    EXPECT_TRUE(speaker_.preloadEffect("tap.wav"));
    EXPECT_FALSE(speaker_.preloadEffect("none.wav"));
    EXPECT_FALSE(speaker_.isOpen());
}

// Without an audio device the speaker plays silently, says so once, and never tries again.
TEST_F(DeferredSpeakerTest, WithoutADeviceItPlaysSilentlyAndSaysSoOnce) {
    deviceAvailable_ = false;
    std::vector<std::string> errors;
    // The sink captures the local `errors`, so it has to be removed before the test returns.
    // Messages of other levels are dropped and don't disturb the count.
    eg::Diag::setSink([&](int level, const std::string& message) {
        if (level == eg::Diag::ERROR) {
            errors.push_back(message);
        }
    });
    speaker_.playMusic("ui.wav", true);
    const int id = speaker_.playEffect("tap.wav");
    speaker_.playEffect("tap.wav");
    eg::Diag::setSink(nullptr);

    // Open even though the factory returned null: the silent engine counts as the device from then
    // on, which is why the two effects leave opens_ at 1.
    EXPECT_TRUE(speaker_.isOpen());
    EXPECT_EQ(opens_, 1);
    EXPECT_GE(id, 0) << "the silent engine answers for it";
    EXPECT_TRUE(speaker_.isMusicPlaying());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Sound: no audio device, playing silently");
}

}  // namespace
