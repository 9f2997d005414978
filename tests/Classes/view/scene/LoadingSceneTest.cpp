#include <gtest/gtest.h>

#include "engine/services/Files.h"
#include "support/TempDir.h"
#include "view/scene/LoadingScene.h"

TEST(LoadingSceneDeathTest, UnreadableLoadingFileEndsTheProcess) {
    testsupport::TempDir empty("loading-missing");
    EXPECT_DEATH(
        {
            eg::Files::instance().setResourceRoot(empty.path().string());
            eg::Files::instance().setSearchPaths({"respub", "common_respub"});
            LoadingScene::scene();
        },
        "loading.ccbi load failed(.|\n)*Classes/view/scene/LoadingScene:[0-9]+\nError: "
        "loading.ccbi "
        "load failed");
}
