#include "support/SilentAudioManager.h"
#include "view/common/QXPlaySoundClosure.h"

#include <gtest/gtest.h>

#include "audio/QXAudioManager.h"
#include "engine/services/SilentSound.h"
#include "support/ViewFixture.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"
#include "view/common/CCBAnimNode.h"

namespace {

using viewtest::ViewTest;

const char kAudioTable[] =
    "int\tstring\tstring\tstring\n-\n-\n-\n"
    "1\tbutton\tsounds/button.wav\teffect\n";

// The audio manager is process-wide and initialises once; each test gives it a one-effect
// table and a fresh silent engine that records what is played.
class QXPlaySoundClosureTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ASSERT_TRUE(testsupport::startSilentAudioManager(kAudioTable, sizeof kAudioTable - 1));
        QXAudioManager::setEffectVolume(1.0f);
        eg::Sound::recorder()->clearCalls();
    }

    static int buttonPlays() {
        return eg::Sound::recorder()->count("playEffect", "sounds/button.wav");
    }
};

// The keyframe plays the named effect with the game's 0.02 s repeat interval: a second play
// before the audio clock has moved 0.02 s is dropped.
TEST_F(QXPlaySoundClosureTest, ASoundKeyframePlaysTheNamedEffectAtTheGamesRepeatInterval) {
    CCBAnimNode* item = CCBAnimNode::CreateWithCache("ccbs/items/effects.ccbi", false);
    scene->addChild(item);
    item->PlayAnimation("noise");
    frames(1);
    EXPECT_EQ(buttonPlays(), 1);

    item->PlayAnimation("noise");
    frames(1);
    EXPECT_EQ(buttonPlays(), 1) << "the audio clock has not moved";
    QXAudioManager::Update(0.015f);
    item->PlayAnimation("noise");
    frames(1);
    EXPECT_EQ(buttonPlays(), 1) << "0.015 s is within the interval";
    QXAudioManager::Update(0.01f);
    item->PlayAnimation("noise");
    frames(1);
    EXPECT_EQ(buttonPlays(), 2);
}

}  // namespace
