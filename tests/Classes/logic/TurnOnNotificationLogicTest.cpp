/*
 * Checks when the player is asked to turn notifications on and what each answer stores. The rule
 * itself, isDue(), needs just a platform name and the time last asked, so it is tested from a
 * table. The other cases let check() open the dialog on a real screen with a host that reports the
 * wanted platform, then answer by key. The stored time is what keeps the question from coming
 * back.
 */
#include "logic/TurnOnNotificationLogic.h"

#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "engine/input/KeyCode.h"
#include "libOrvSDK/platform/OrvHost.h"
#include "logic/LogicManager.h"
#include "support/BridgeTestSupport.h"
#include "support/ScreenFixture.h"

namespace {

// Both conditions are needed: the platform must be the asking one, and the stored time must be 0,
// which means never asked. An empty platform name counts as another platform.
TEST(TurnOnNotificationQuestion, IsDueOnlyOnTheAskingPlatformForAPlayerNeverAsked) {
    const struct {
        const char* platform;
        int lastAsked;
        bool due;
    } cases[] = {
        {"ios", 0, true},         {"ios", 1767225600, false},
        {"GooglePlay", 0, false}, {"Amazon", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TurnOnNotificationLogic::isDue(c.platform, c.lastAsked), c.due)
            << c.platform << " " << c.lastAsked;
    }
}

// A host on a store platform of the test's choice.
class PlatformHost : public OrvHost {
public:
    // Looked up at each call, so a case can choose the platform after the host has been installed.
    std::string platform;
    std::optional<std::string> getIAPPlatform() override { return platform; }
};

class TurnOnNotificationLogicTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A fixed time other than 0, so a stored answer can be told from "never asked" and
        // compared exactly.
        QXClock::setFixed(1773000000);
        // Notifications start off, so finding them on later can only be due to the answer.
        store()->getSettingData()->setNotification(false);
    }
    void TearDown() override {
        QXClock::clearFixed();
        ScreenTest::TearDown();
    }
    static std::shared_ptr<TurnOnNotificationLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getTurnOnNotificationLogic();
    }
    static int lastAsked() { return store()->getExtraData()->getLastSuggestTurnNotificaitonTime(); }

    PlatformHost host;
    // Must stay below the host: members are built in order and destroyed in reverse, so the host
    // exists for as long as it is installed. Both are in place before SetUp runs.
    bridgetest::HostInstalled installed{&host};
};

TEST_F(TurnOnNotificationLogicTest, OnTheAskingPlatformEnterTurnsNotificationsOnForGood) {
    host.platform = TurnOnNotificationLogic::ASKING_PLATFORM;
    logic()->check();
    // The dialog opens and closes over several frames, so every check and key press is followed by
    // a few before the top dialog is read.
    frames(6);
    ASSERT_EQ(topFile(), TurnOnNotificationLogic::TURN_ON_FILE);
    key(eg::KEY_ENTER);
    frames(6);
    EXPECT_EQ(topFile(), "");
    EXPECT_EQ(lastAsked(), QXClock::now());
    EXPECT_TRUE(store()->getSettingData()->isNotification());
    // The time stored by the answer is no longer 0, so this check opens nothing.
    logic()->check();
    frames(6);
    EXPECT_EQ(topFile(), "") << "asked once";
}

TEST_F(TurnOnNotificationLogicTest, EscapeStoresNothingSoTheQuestionComesAgain) {
    host.platform = TurnOnNotificationLogic::ASKING_PLATFORM;
    logic()->check();
    frames(6);
    // Escape closes the dialog but leaves the stored time at 0, so the next check finds the
    // question still due.
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(topFile(), "");
    EXPECT_EQ(lastAsked(), 0);
    EXPECT_FALSE(store()->getSettingData()->isNotification());
    logic()->check();
    frames(6);
    EXPECT_EQ(topFile(), TurnOnNotificationLogic::TURN_ON_FILE);
}

TEST_F(TurnOnNotificationLogicTest, OtherPlatformsAreNeverAsked) {
    host.platform = "GooglePlay";
    logic()->check();
    frames(6);
    EXPECT_EQ(topFile(), "");
    // Not being asked must not be recorded as having been asked, so the time stays 0.
    EXPECT_EQ(lastAsked(), 0);
}

}  // namespace
