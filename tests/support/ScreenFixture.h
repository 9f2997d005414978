#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/QXAudioManager.h"
#include "base/AppConfig.h"
#include "base/GameRuntime.h"
#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "engine/nodes/TextNode.h"
#include "engine/services/SilentSound.h"
#include "game/GameCtrl.h"
#include "store/ClientStoreData.h"
#include "store/ExtraData.h"
#include "store/LastPuzzleData.h"
#include "store/SettingData.h"
#include "store/UserData.h"
#include "support/DialogFixture.h"
#include "support/PromptsSeen.h"
#include "support/TempDir.h"
#include "table/TableManager.h"
#include "view/common/TipLayer.h"

namespace screentest {

// The game's screens as the player meets them: the dialog stage of the dialog tests with the
// packaged scene files, the game's runtime over the shipped tables, and a store in a temporary
// writable directory that every test starts empty.
class ScreenTest : public dialogtest::DialogTest {
protected:
    static void SetUpTestSuite() {
        static testsupport::TempDir writable("screen-writable");
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setWritablePath(writable.path().string());
        ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
        GameRuntime::GetInstance();
    }

    void SetUp() override {
        DialogTest::SetUp();
        // The dialog stage loads only the click sound; the screens read every table.
        TableManager::getInstance()->reload();
        QXAudioManager::load();
        eg::Sound::recorder()->clearCalls();
        CommonLogic::getInstance()->getLocalStorageLogic()->clear();
        user()->reset();
        store()->getLastPuzzleData()->reset();
        store()->getExtraData()->reset();
        store()->getSettingData()->reset();
        testsupport::markPromptsSeen();
    }

    void TearDown() override {
        CCBDialogManager::PopAndRemoveAllDialog();
        DialogTest::TearDown();
    }

    static std::shared_ptr<ClientStoreData> store() {
        return GameRuntime::GetInstance()->getClientStoreData();
    }
    static std::shared_ptr<UserData> user() { return store()->getUserData(); }
    static std::shared_ptr<GameCtrl> gameCtrl() {
        return GameRuntime::GetInstance()->getGameCtrl();
    }

    // A player whose current level is `level`, with `cash`, playing level `playing`.
    static void playLevel(int playing, int level, int cash) {
        Json::Value value = user()->toJSON();
        value["level"] = level;
        value["cash"] = cash;
        user()->parse(value);
        user()->save();
        gameCtrl()->startPuzzle(playing);
    }

    // Opens a screen through `open` and lets its appear timeline end.
    CCBDialog* opened(CCBDialog* dialog) {
        EXPECT_NE(dialog, nullptr);
        frames(6);
        taken();
        return dialog;
    }

    static void key(int code) {
        eg::InputRouter& input = eg::Stage::instance().input();
        input.keyPressed(code);
        input.keyReleased(code);
    }

    static std::string topFile() {
        CCBDialog* top = CCBDialogManager::GetTopDialog();
        return top != nullptr ? top->getFileName() : "";
    }

    // The text of the tip on screen; empty when none shows.
    static std::string tipText() {
        TipLayer* tip = CCBDialogManager::GetTipLayer();
        return tip != nullptr && tip->isVisible() && tip->message() != nullptr
                   ? tip->message()->text()
                   : "";
    }
};

}  // namespace screentest
