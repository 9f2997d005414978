#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/Files.h"
#include "support/PuzzleScreenFixture.h"
#include "support/TempDir.h"
#include "view/ccb_items/CharNode.h"
#include "view/common/QXCCBCache.h"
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

namespace {

using LoadingSceneTest = puzzlescreentest::PuzzleScreenTest;

// Loading builds one letter tile (the tile file read while the puzzle tables are deciphered)
// and asks for the level list's cells; the first puzzle takes that tile, so no tile is built
// twice.
TEST_F(LoadingSceneTest, LoadingBuildsTheFirstLetterTileAndAsksForTheListCells) {
    eg::SceneNode* loading = LoadingScene::scene();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(QXCCBCache::FreeCount(CharNode::FILE), 1);
    EXPECT_EQ(QXCCBCache::InUseCount(CharNode::FILE), 0);
    EXPECT_GT(QXCCBCache::PendingPreloadCount(), ViewManager::LEVEL_LIST_LEVEL_NODE_COUNT);
    EXPECT_EQ(QXCCBCache::FreeCount(ViewManager::LEVEL_LIST_CHAPTER_NODE), 0);

    givePlayer(1, 40);
    eg::Stage::instance().run(GameScene::scene());
    ASSERT_NE(puzzle(), nullptr);
    EXPECT_EQ(QXCCBCache::FreeCount(CharNode::FILE), 0) << "the puzzle took the loaded tile";
    EXPECT_GT(QXCCBCache::InUseCount(CharNode::FILE), 1);
}

}  // namespace
