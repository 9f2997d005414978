#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/Files.h"
#include "support/TempDir.h"
#include "view/common/ViewManager.h"
#include "view/scene/LoadingScene.h"

// Everything the loading scene reads before its picture is there (the level-list cells it
// pre-builds), the picture itself is not.
TEST(LoadingSceneDeathTest, UnreadableLoadingFileEndsTheProcess) {
    testsupport::TempDir root("loading-missing");
    for (const char* cell :
         {ViewManager::LEVEL_LIST_CHAPTER_NODE, ViewManager::LEVEL_LIST_LEVEL_NODE}) {
        const std::filesystem::path target = root.path() / "respub" / cell;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::filesystem::path(WORDLOOM_RESOURCE_DIR) / "respub" / cell,
                                   target);
    }
    EXPECT_DEATH(
        {
            eg::Files::instance().setResourceRoot(root.path().string());
            eg::Files::instance().setSearchPaths({"respub", "common_respub"});
            ViewManager::GetInstance()->setSources({.chapterCount = [] { return 1; }});
            LoadingScene::scene();
        },
        "loading.ccbi load failed(.|\n)*Classes/view/scene/LoadingScene:[0-9]+\nError: "
        "loading.ccbi "
        "load failed");
}
