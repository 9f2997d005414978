// Opening a screen file that is not packaged stops the game (a packaging fault), so every
// scene file the game can open must ship and pass the scene checker: each screen the view
// manager opens once its class is registered, the loading scene, the dialog furniture and the
// pooled items.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/scenefile/SceneFileChecker.h"
#include "engine/services/Files.h"
#include "view/ccb_items/CharNode.h"
#include "view/ccb_items/PuzzleDCWordPointNode.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/CCBRegister.h"
#include "view/common/ViewManager.h"
#include "view/scene/LoadingScene.h"

namespace {

class PackagedScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setSearchPaths({"respub", "common_respub"});
        eg::SceneClassRegistry::destroyShared();
        CCBRegister::registe();
    }
    void TearDown() override { eg::SceneClassRegistry::destroyShared(); }

    static std::string classList() {
        std::ifstream classes(WORDLOOM_SCENE_CLASSES);
        std::stringstream text;
        text << classes.rdbuf();
        return text.str();
    }

    // The files the game can open now.
    static std::vector<std::string> openable() {
        std::vector<std::string> files = {
            LoadingScene::LOADING_FILE, CCBDialogManager::WAITING_LAYER_FILE,
            CCBDialogManager::TIP_LAYER_FILE, CharNode::FILE, PuzzleDCWordPointNode::FILE};
        for (const ViewManager::Screen& screen : ViewManager::screens()) {
            if (ViewManager::isAvailable(screen.file)) {
                files.emplace_back(screen.file);
            }
        }
        return files;
    }
};

TEST_F(PackagedScreensTest, EveryScreenTheGameCanOpenIsPackagedAndPassesTheSceneChecker) {
    eg::SceneFileChecker checker;
    std::string error;
    ASSERT_TRUE(checker.loadClasses(classList(), error)) << error;
    const std::vector<std::string> files = openable();
    for (const char* screen :
         {"ccbs/level_clear_layer.ccbi", "ccbs/chapter_clear_layer.ccbi", "ccbs/pause_layer.ccbi",
          "ccbs/dc_pause_layer.ccbi", "ccbs/transition_layer.ccbi", "ccbs/extra_word_layer.ccbi",
          "ccbs/setting_layer.ccbi"}) {
        EXPECT_NE(std::find(files.begin(), files.end(), screen), files.end()) << screen;
    }
    for (const std::string& file : files) {
        EXPECT_TRUE(eg::Files::instance().isFileExist(file)) << file << " is not packaged";
        checker.check(file);
    }
    EXPECT_TRUE(checker.findings().empty()) << checker.findings().front();
}

TEST_F(PackagedScreensTest, EveryScreenNamesAClassOfTheSceneChecksList) {
    const std::string classes = classList();
    for (const ViewManager::Screen& screen : ViewManager::screens()) {
        EXPECT_NE(classes.find(std::string("\n") + screen.rootClass + " "), std::string::npos)
            << screen.rootClass;
    }
}

}  // namespace
