#include "view/scene/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "support/PuzzleScreenFixture.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"
#include "view/common/QXCCBCache.h"
#include "view/common/ViewManager.h"

namespace {

using puzzlescreentest::PuzzleScreenTest;

class GameSceneTest : public PuzzleScreenTest {};

// What loading leaves for later is done by the game scene's updates, in the frames after the
// one that opens the first screen: a table nobody has read yet enters the registry, and the
// level list's cells are built, sixteen a frame.
TEST_F(GameSceneTest, ItsFramesAfterTheFirstFinishWhatLoadingLeftForLater) {
    const int chapters =
        GameRuntime::GetInstance()->getLogicManager()->getChapterLogic()->getChapterNum();
    ASSERT_GT(chapters, 0);
    ViewManager::GetInstance()->preloadResources();
    // The table stays where it is: the load only counts (and outlives nothing of the test).
    const auto tableLoads = std::make_shared<int>(0);
    Singleton<CTableSystem>::GetInstancePtr()->SetPendingLoad(TableManager::DAILY_CHALLENGE_LEVEL,
                                                              [tableLoads] { ++*tableLoads; });
    const int cells = chapters + ViewManager::LEVEL_LIST_LEVEL_NODE_COUNT;
    ASSERT_EQ(QXCCBCache::PendingPreloadCount(), cells);

    // Entering the stage is the game's first frame (the loading scene's replaces it with the
    // game scene, which opens the level); its own updates start with the next frame.
    givePlayer(1, 40);
    eg::Stage::instance().run(GameScene::scene());
    ASSERT_NE(layer(), nullptr);
    EXPECT_NE(puzzle(), nullptr) << "the current level is open";
    EXPECT_EQ(*tableLoads, 0);
    EXPECT_EQ(QXCCBCache::PendingPreloadCount(), cells) << "no cell is built yet";

    int built = 0;
    for (int frame = 2; built < cells; ++frame) {
        ASSERT_LE(frame, cells) << "every frame builds some";
        frames(1);
        EXPECT_EQ(*tableLoads, 1) << frame;
        const int now = QXCCBCache::FreeCount(ViewManager::LEVEL_LIST_CHAPTER_NODE) +
                        QXCCBCache::FreeCount(ViewManager::LEVEL_LIST_LEVEL_NODE);
        EXPECT_EQ(now - built, std::min(16, cells - built)) << frame;
        built = now;
    }
    EXPECT_EQ(QXCCBCache::FreeCount(ViewManager::LEVEL_LIST_CHAPTER_NODE), chapters);
    EXPECT_EQ(QXCCBCache::FreeCount(ViewManager::LEVEL_LIST_LEVEL_NODE),
              ViewManager::LEVEL_LIST_LEVEL_NODE_COUNT);
    EXPECT_EQ(QXCCBCache::PendingPreloadCount(), 0);
}

}  // namespace
