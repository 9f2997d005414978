#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/QXAudioManager.h"
#include "base/GameEvent.h"
#include "base/ParamGameEvent.h"
#include "engine/app/Stage.h"
#include "engine/controls/PushButton.h"
#include "engine/controls/TapItem.h"
#include "engine/nodes/SceneNode.h"
#include "engine/resources/Textures.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/services/Files.h"
#include "engine/services/SilentSound.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "support/SilentAudioManager.h"
#include "support/TempDir.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"
#include "view/common/CCBDialog.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/QXCCBCache.h"
#include "view/common/ViewManager.h"

namespace dialogtest {

// What the test screens and the event bus report, in order: "AfterCreate a_layer",
// "push ccbs/a_layer.ccbi", "tap b_layer" …
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A screen as the game's screens are written: every button handler starts with
// IsCanOperate and plays the click, the close button plays "Disappear" and pops.
class TestScreen : public CCBDialog {
public:
    TestScreen() { m_bRemoveOnDisappear = true; }

    ControlHandler resolveControl(const std::string& name) override {
        if (name == "onTap") {
            return [this](eg::Node* sender, std::uint32_t) {
                if (IsCanOperate()) {
                    OnButtonClick(sender);
                    note("tap");
                }
            };
        }
        if (name == "onClose") {
            return [this](eg::Node* sender, std::uint32_t) {
                if (IsCanOperate()) {
                    OnButtonClick(sender);
                    note("close");
                    PlayDisappear();
                }
            };
        }
        return CCBDialog::resolveControl(name);
    }
    void AfterCreate() override { note("AfterCreate"); }
    void OnLoad() override { note("OnLoad"); }
    void OnCovered() override { note("OnCovered"); }
    void OnUncovered() override { note("OnUncovered"); }
    void OnEnableInput(bool enabled) override {
        note(enabled ? "OnEnableInput(true)" : "OnEnableInput(false)");
    }
    void registerEvents() override { note("registerEvents"); }
    void unRegisterEvents() override { note("unRegisterEvents"); }

private:
    void note(const std::string& what) { journal().push_back(what + " " + getName()); }
};

// A screen that stays cached after it closed.
class KeptScreen : public TestScreen {
public:
    KeptScreen() { m_bRemoveOnDisappear = false; }
};

// Records the dialog stack's events with the file each carries.
class StackEvents : public OrvEventListener {
public:
    StackEvents() {
        for (auto [id, word] : {std::pair{GameEvent::GE_DIALOG_PUSH, "push"},
                                std::pair{GameEvent::GE_DIALOG_POP, "pop"}}) {
            ListenOnEvent(id, [word](const OrvEvent& event) {
                const auto& param = dynamic_cast<const ParamGameEvent&>(event);
                journal().push_back(std::string(word) + " " +
                                    (param.strs.empty() ? "?" : param.strs[0]));
            });
        }
    }
};

// A running 540 × 960 scene with a root node set up as the game scene sets it: the packaged
// resources (the framework's own scene files) plus test screens written into a temporary
// folder under the names the tests open, the game's classes and the test screens registered,
// and an audio table with the click sound.
class DialogTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.125f;  // exact in binary, so keyframe times land on frames
    static constexpr const char* A = "ccbs/a_layer.ccbi";
    static constexpr const char* B = "ccbs/b_layer.ccbi";
    static constexpr const char* KEPT = "ccbs/kept_layer.ccbi";

    void SetUp() override {
        eg::Stage& stage = eg::Stage::instance();
        stage.reset();
        stage.setFrameSize({540.0f, 960.0f});
        stage.setDesignSize(540.0f, 960.0f, eg::Stage::Fit::ShowAll);
        scene = eg::create<eg::SceneNode>();
        stage.run(scene);
        root = eg::create<eg::Node>();
        root->setContentSize({540.0f, 960.0f});
        scene->addChild(root);

        std::filesystem::create_directories(screens.path() / "ccbs");
        writeScreen(A, "TestScreen");
        writeScreen(B, "TestScreen");
        writeScreen(KEPT, "KeptScreen");
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setSearchPaths({"respub", screens.path().string()});
        eg::Textures::instance().clear();

        startAudio();
        eg::SceneClassRegistry::destroyShared();
        CCBDialogManager::Initialize();
        eg::SceneClassRegistry& registry = eg::SceneClassRegistry::shared();
        registry.add("TestScreen",
                     eg::SceneFileFactory::of<TestScreen>(eg::SceneFileFactory::Kind::LAYER));
        registry.add("KeptScreen",
                     eg::SceneFileFactory::of<KeptScreen>(eg::SceneFileFactory::Kind::LAYER));
        CCBDialogManager::InitScene(root);
        ViewManager::GetInstance()->resetCountedWaiting();
        journal().clear();
    }

    void TearDown() override {
        CCBDialogManager::FinalScene();
        CCBDialogManager::Finalize();
        QXCCBCache::Finalize();
        eg::Stage::instance().reset();
        eg::Textures::instance().clear();
    }

    // A test screen under `file` with `rootClass` as its root.
    void writeScreen(const std::string& file, const std::string& rootClass) {
        std::string text = testsupport::readFile(WORDLOOM_TEST_DATA_DIR "/dialogs/screen.ccbi");
        const std::string placeholder = "\"class\": \"CLASS\"";
        text.replace(text.find(placeholder), placeholder.size(),
                     "\"class\": \"" + rootClass + "\"");
        std::ofstream(screens.path() / file) << text;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            QXAudioManager::Update(FRAME);
            eg::Stage::instance().tick(FRAME);
        }
    }

    // A tap in the middle of the named node, through the stage's input routing.
    static void tap(eg::Node* node) {
        ASSERT_NE(node, nullptr);
        const eg::Size size = node->contentSize();
        const eg::Vec2 at = node->toWorld({size.width / 2, size.height / 2});
        eg::InputRouter& input = eg::Stage::instance().input();
        input.touchBegan(1, at);
        input.touchEnded(1, at);
    }

    static eg::Node* find(eg::Node* node, const std::string& name) {
        if (node->name() == name) {
            return node;
        }
        for (eg::Node* child : node->children()) {
            if (eg::Node* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    static int clicks() { return eg::Sound::recorder()->count("playEffect", "sounds/button.wav"); }

    static std::vector<std::string> taken() { return std::exchange(journal(), {}); }

    eg::SceneNode* scene = nullptr;
    eg::Node* root = nullptr;
    testsupport::TempDir screens{"dialog-screens"};

private:
    static void startAudio() {
        static const char kAudioTable[] =
            "int\tstring\tstring\tstring\n-\n-\n-\n2\tbutton\tsounds/button.wav\teffect\n";
        ASSERT_TRUE(testsupport::startSilentAudioManager(kAudioTable, sizeof kAudioTable - 1));
        QXAudioManager::setEffectVolume(1.0f);
        eg::Sound::recorder()->clearCalls();
    }
};

}  // namespace dialogtest
