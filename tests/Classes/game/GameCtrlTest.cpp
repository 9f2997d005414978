#include "game/GameCtrl.h"

#include <gtest/gtest.h>

#include "base/GameEvent.h"
#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "support/PuzzleScreenFixture.h"

namespace {

using puzzletest::EventLog;

class GameCtrlTest : public puzzlescreentest::PuzzleScreenTest {
protected:
    static GameCtrl& ctrl() { return *GameRuntime::GetInstance()->getGameCtrl(); }
    static int lastLevel() {
        return GameRuntime::GetInstance()->getLogicManager()->getChapterLogic()->getLastLevel();
    }
};

TEST_F(GameCtrlTest, ALevelBeyondTheLastOpensTheLevelListAndStartsNothing) {
    givePlayer(2, 40);
    runGame();
    EventLog events({GameEvent::GE_LEVEL_START});
    ctrl().startPuzzle(lastLevel() + 1);
    EXPECT_EQ(tip(), "The level list is not available yet.") << "until the level list exists";
    EXPECT_EQ(puzzle()->getLevel(), 2);
    EXPECT_EQ(events.count(GameEvent::GE_LEVEL_START), 0);
    EXPECT_TRUE(ctrl().processExceedLastLevel(lastLevel() + 1));
    EXPECT_FALSE(ctrl().processExceedLastLevel(lastLevel()));
}

TEST_F(GameCtrlTest, ALevelWithoutARowGivesATipAndLeavesThePuzzleOnScreen) {
    givePlayer(5, 40);
    runGame();
    EventLog events({GameEvent::GE_LEVEL_START});
    ctrl().startPuzzle(6);  // the level table has no row 6
    EXPECT_EQ(tip(), "Level 6 could not be loaded. Please try again later.");
    EXPECT_EQ(puzzle()->getLevel(), 5);
    EXPECT_EQ(user()->getPlayingLevel(), 5);
    EXPECT_EQ(text("m_pLevel"), "Level 5");
    EXPECT_EQ(topFile(), "");
    EXPECT_TRUE(ViewManager::GetInstance()->isGameShown());
    EXPECT_EQ(events.count(GameEvent::GE_LEVEL_START), 0);
    enter("eat");  // the game goes on
    EXPECT_TRUE(puzzle()->isFound("eat"));
}

TEST_F(GameCtrlTest, APlayerWhoseCurrentLevelHasNoRowGetsATipAndNoBrokenScreen) {
    givePlayer(6, 40);
    runGame();
    EXPECT_EQ(tip(), "Level 6 could not be loaded. Please try again later.");
    EXPECT_TRUE(puzzle() == nullptr || puzzle()->getLevel() != 6);
    EXPECT_FALSE(ViewManager::GetInstance()->isGameShown());
    enter("eat");  // nothing to play, nothing breaks
    frames(4);
    EXPECT_EQ(topFile(), "");
}

TEST_F(GameCtrlTest, TheEndScreenDependsOnWhetherTheLevelEndsItsChapter) {
    givePlayer(5, 40);
    runGame();
    std::shared_ptr<ChapterLogic> chapters =
        GameRuntime::GetInstance()->getLogicManager()->getChapterLogic();
    for (int level : {1, 2, 3, 4, 5, 7}) {
        user()->setPlayingLevel(level);
        EventLog events({GameEvent::GE_LEVEL_FINISH, GameEvent::GE_GAME_END});
        ctrl().finish();
        EXPECT_EQ(topFile(), chapters->isChapterEndLevel(level) ? "ccbs/chapter_clear_layer.ccbi"
                                                                : "ccbs/level_clear_layer.ccbi")
            << level;
        EXPECT_EQ(events.count(GameEvent::GE_GAME_END), 1);
        EXPECT_EQ(events.count(GameEvent::GE_LEVEL_FINISH), 1);
        CCBDialogManager::PopAndRemoveAllDialog();
    }
}

TEST_F(GameCtrlTest, NextLevelFollowsAReplayAndDoesNothingWhenNothingWasSolved) {
    givePlayer(5, 40);
    runGame();
    EventLog events({GameEvent::GE_NEXT_LEVEL, GameEvent::GE_LEVEL_START});
    ctrl().nextLevel();  // the current level was not solved: nothing follows
    EXPECT_EQ(puzzle()->getLevel(), 5);
    EXPECT_TRUE(events.entries.empty());

    ctrl().startPuzzle(2);
    ctrl().nextLevel();
    EXPECT_EQ(puzzle()->getLevel(), 3);
    EXPECT_EQ(user()->getPlayingLevel(), 3);
    EXPECT_EQ(user()->getLevel(), 5) << "replays change nothing";
    EXPECT_EQ(events.count(GameEvent::GE_NEXT_LEVEL), 1);
}

TEST_F(GameCtrlTest, QuitHidesTheGameAndKeepsThePuzzle) {
    givePlayer(3, 40);
    runGame();
    enter("den");
    ctrl().quit();
    EXPECT_FALSE(ViewManager::GetInstance()->isGameShown());
    EXPECT_TRUE(puzzle()->isFound("den"));
    ctrl().startPuzzle();
    EXPECT_TRUE(puzzle()->isFound("den")) << "the saved progress comes back";
}

}  // namespace
