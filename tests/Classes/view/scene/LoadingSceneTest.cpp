#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/Files.h"
#include "support/TempDir.h"
#include "view/common/ViewManager.h"
#include "view/scene/LoadingScene.h"

// The loading picture is the one file the loading scene reads (the level-list cells it asks
// for are built in later frames): a resource root without it ends the process.
TEST(LoadingSceneDeathTest, UnreadableLoadingFileEndsTheProcess) {
    testsupport::TempDir root("loading-missing");
    std::filesystem::create_directories(root.path() / "respub");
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
