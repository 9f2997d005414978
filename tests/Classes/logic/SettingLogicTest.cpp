/*
 * Checks that the player's switches reach both the audio volumes and the stored settings, and that
 * the contact mail is put together correctly. The flags are the source: applyMusicSound() turns
 * them into volumes of 1 or 0, while the switch calls flip a flag and store it, and those for
 * music and sound also change the volume. Stored values are read back through a separate object,
 * and the mail is caught by a host that stands in for the platform's composer.
 */
#include "logic/SettingLogic.h"

#include <gtest/gtest.h>

#include "Platform/QXPlatformUtil.h"
#include "audio/QXAudioManager.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "libOrvSDK/platform/OrvHost.h"
#include "logic/LogicManager.h"
#include "support/LogicTestSupport.h"
#include "table/LocalConfig.h"

namespace {

class SettingLogicTest : public logictest::LogicTest {
protected:
    static std::shared_ptr<SettingLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getSettingLogic();
    }

    // The switches the next launch reads.
    static std::shared_ptr<SettingData> storedSettings() {
        // A new object loaded from storage, not the one the logic works on, so a switch that
        // changed memory alone would fail the check.
        std::shared_ptr<SettingData> reread = SettingData::create();
        reread->load();
        return reread;
    }
};

TEST_F(SettingLogicTest, TheStoredSwitchesSetTheVolumes) {
    const struct {
        bool music;
        bool sound;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // All four combinations are tried, which shows that each volume follows its own flag and isn't
    // affected by the other.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " +
                     (c.sound ? "on" : "off"));
        settings()->setMusic(c.music);
        settings()->setSound(c.sound);
        // Carries the two flags set above over to the audio manager; the volumes are read after
        // it.
        logic()->applyMusicSound();
        EXPECT_FLOAT_EQ(QXAudioManager::getMusicVolume(), c.music ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(QXAudioManager::getEffectVolume(), c.sound ? 1.0f : 0.0f);
    }
}

TEST_F(SettingLogicTest, SwitchingMusicOffAndOnAgainRestoresTheFlagAndTheFullVolume) {
    // Brings both volumes to a known start from the flags, which are on in new settings. Without
    // it the effect volume, which switchMusic() leaves alone, could come from an earlier case.
    logic()->applyMusicSound();
    logic()->switchMusic();
    EXPECT_FALSE(storedSettings()->isMusic());
    EXPECT_FLOAT_EQ(QXAudioManager::getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(QXAudioManager::getEffectVolume(), 1.0f);
    logic()->switchMusic();
    EXPECT_TRUE(storedSettings()->isMusic());
    EXPECT_FLOAT_EQ(QXAudioManager::getMusicVolume(), 1.0f);
}

TEST_F(SettingLogicTest, SwitchingSoundChangesOnlyTheEffects) {
    logic()->applyMusicSound();
    logic()->switchSound();
    EXPECT_FALSE(storedSettings()->isSound());
    // The music flag is read from storage too, since saving the settings writes more than the flag
    // that was switched.
    EXPECT_TRUE(storedSettings()->isMusic());
    EXPECT_FLOAT_EQ(QXAudioManager::getEffectVolume(), 0.0f);
    EXPECT_FLOAT_EQ(QXAudioManager::getMusicVolume(), 1.0f);
    logic()->switchSound();
    EXPECT_TRUE(storedSettings()->isSound());
    EXPECT_FLOAT_EQ(QXAudioManager::getEffectVolume(), 1.0f);
}

// Switching reverses the flag, while turning on sets it: called twice in a row it must still leave
// true. The two flips at the end go through false and come back to true.
TEST_F(SettingLogicTest, TheNotificationSwitchFlipsAndTurningOnAlwaysLeavesItOn) {
    logic()->switchNotification();
    EXPECT_FALSE(storedSettings()->isNotification());
    logic()->turnOnNotification();
    EXPECT_TRUE(storedSettings()->isNotification());
    logic()->turnOnNotification();
    EXPECT_TRUE(storedSettings()->isNotification());
    logic()->switchNotification();
    logic()->switchNotification();
    EXPECT_TRUE(storedSettings()->isNotification());
}

TEST_F(SettingLogicTest, TheAnalyticsSwitchFlipsAndIsStoredAtOnce) {
    // The flag starts on, so the first switch must store false and the second true, each visible
    // to a new reader right after the call.
    for (bool expected : {false, true}) {
        logic()->switchAnalytics();
        EXPECT_EQ(storedSettings()->isAnalytics(), expected);
    }
}

// A host whose mail composer only notes what it was asked to open.
class MailRecordingHost : public OrvHost {
public:
    // One entry per mail, holding address, subject and body in that order.
    std::vector<std::vector<std::string>> mails;
    // A fixed id, so that the expected subject can be written out in full below.
    std::optional<std::string> getUniqueId() override { return "player-7"; }
    bool contactUS(const std::string& address, const std::string& subject,
                   const std::string& body) override {
        mails.push_back({address, subject, body});
        // Reports the mail as handled.
        return true;
    }
};

TEST_F(SettingLogicTest, TheContactMailNamesPlatformVersionAndPlayerInSubjectAndBody) {
    MailRecordingHost host;
    // The host is a local object held by pointer, so it is taken out again right after
    // contactUs(), before the first ASSERT could leave the function and let the pointer outlive
    // it.
    OrvHost::Install(&host);
    logic()->contactUs();
    OrvHost::Install(nullptr);
    const std::shared_ptr<TableConfig> config = LocalConfig::getInstacne();
    ASSERT_FALSE(config->getString("mail").empty());
    const OrvPackageInfo& package = OrvSDKUtil::getInstance()->GetPackageInfo();
    // Built from the same configuration and package values the logic reads, so the check is about
    // their order and the fixed text around them, and survives a change of version.
    const std::string subject = config->getString("mailSubject") + " Feedback --- platform(" +
                                QXPlatformUtil::GetPlatform() + ") version(" + package.versionName +
                                "(" + package.versionCode + ")) uniqueId(player-7)";
    ASSERT_EQ(host.mails.size(), 1u);
    // The body is five line breaks, room for the player to write, followed by the subject once
    // more.
    EXPECT_EQ(host.mails[0], (std::vector<std::string>{config->getString("mail"), subject,
                                                       "\n\n\n\n\n" + subject}));
    // The expected subject takes its platform from the same call as the logic, so comparing the
    // two can't show a wrong name; this line pins it to android.
    EXPECT_NE(subject.find(" Feedback --- platform(android) version("), std::string::npos);
}

}  // namespace
