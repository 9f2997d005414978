/*
 * Drives the full game scene in-process by stepping the stage by hand, so a test acts through text
 * and key events and reads the outcome from labels, the dialog stack and the recorded sounds. The
 * stage, textures, dialogs and view manager are process-wide, so SetUp prepares them afresh and
 * TearDown clears them for the next test. A test calls runGame first, then alternates input with
 * frames. The readers look up the current scene, puzzle or dialog on every call, so they follow a
 * change of level or screen.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "audio/QXAudioManager.h"
#include "engine/app/Stage.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/SceneNode.h"
#include "engine/nodes/TextNode.h"
#include "engine/resources/Textures.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/services/Files.h"
#include "engine/services/SilentSound.h"
#include "game/GameCtrl.h"
#include "game/RunningPuzzle.h"
#include "support/PuzzleTestSupport.h"
#include "support/SilentAudioManager.h"
#include "view/ccb_layers/PuzzleLayer.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/QXCCBCache.h"
#include "view/common/TipLayer.h"
#include "view/common/ViewManager.h"
#include "view/game/Tray.h"
#include "view/scene/GameLayer.h"
#include "view/scene/GameScene.h"

namespace puzzlescreentest {

// The game scene with the real puzzle screen and the screens around it over the puzzle tests'
// runtime and level table (tests/data/game): the packaged content and a silent audio engine
// that records what is played. The scene's first frame opens the player's current level.
class PuzzleScreenTest : public puzzletest::PuzzleTest {
protected:
    // Seconds per step. An eighth is exact in binary, so steps add up without rounding: frames(8)
    // is exactly one second.
    static constexpr float FRAME = 0.125f;

    void SetUp() override {
        PuzzleTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it is tested again here.
        // GoogleTest still calls TearDown after a skip, hence the same test there.
        if (IsSkipped()) {
            return;
        }
        eg::Stage& stage = eg::Stage::instance();
        stage.reset();
        stage.setFrameSize({540.0f, 960.0f});
        // Frame and design size are equal, so the scale is 1 and a design point is one pixel.
        stage.setDesignSize(540.0f, 960.0f, eg::Stage::Fit::ShowAll);
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setSearchPaths({"respub", "common_respub"});
        eg::Textures::instance().clear();
        testsupport::restartSilentAudio();  // on the shipped audio table
        QXAudioManager::setEffectVolume(1.0f);
        eg::SceneClassRegistry::destroyShared();
        CCBDialogManager::Initialize();
    }

    void TearDown() override {
        if (IsSkipped()) {
            return;
        }
        CCBDialogManager::PopAndRemoveAllDialog();
        CCBDialogManager::FinalScene();
        CCBDialogManager::Finalize();
        QXCCBCache::Finalize();
        ViewManager::GetInstance()->setGameScene(nullptr);
        ViewManager::GetInstance()->hideGame();
        eg::Stage::instance().reset();
        eg::SceneClassRegistry::destroyShared();
        eg::Textures::instance().clear();
        PuzzleTest::TearDown();
    }

    // Runs the game scene; its first frame opens the player's current level.
    void runGame() {
        eg::Stage::instance().run(GameScene::scene());
        frames(2);
        // Drops the sounds of the opening frames, so played() counts from here on.
        eg::Sound::recorder()->clearCalls();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            QXAudioManager::Update(FRAME);
            eg::Stage::instance().tick(FRAME);
        }
    }

    // Null when no game scene is set; text() and shown() need runGame to have come first.
    static PuzzleLayer* layer() {
        GameScene* scene = ViewManager::GetInstance()->getGameScene();
        return scene != nullptr ? scene->getGameLayer()->getPuzzleLayer() : nullptr;
    }
    static std::shared_ptr<RunningPuzzle> puzzle() {
        return GameRuntime::GetInstance()->getGameCtrl()->getRunningPuzzle();
    }
    // Gives "?" when the member is missing or is not a text node, which keeps that case distinct
    // from an empty label.
    static std::string text(const char* member) {
        auto* label = dynamic_cast<eg::TextNode*>(layer()->helper().GetVar(member));
        return label != nullptr ? label->text() : "?";
    }
    static bool shown(const char* member) { return layer()->helper().GetVar(member)->isVisible(); }
    static std::string tip() { return CCBDialogManager::GetTipLayer()->message()->text(); }
    static std::string topFile() {
        CCBDialog* top = CCBDialogManager::GetTopDialog();
        return top != nullptr ? top->getFileName() : "";
    }
    // Takes the bare effect name: "tap" counts plays of "sounds/tap.wav".
    static int played(const std::string& effect) {
        return eg::Sound::recorder()->count("playEffect", "sounds/" + effect + ".wav");
    }

    static void type(const std::string& word) { eg::Stage::instance().input().textInput(word); }
    // Press and release arrive with no frame between them; call frames() afterwards for anything
    // that needs time to pass.
    static void press(int code) {
        eg::Stage::instance().input().keyPressed(code);
        eg::Stage::instance().input().keyReleased(code);
    }
    // Types `word` and submits it with Enter.
    static void enter(const std::string& word) {
        type(word);
        press(eg::KEY_ENTER);
    }
};

}  // namespace puzzlescreentest
