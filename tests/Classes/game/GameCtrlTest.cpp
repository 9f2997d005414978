#include "game/GameCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "base/GameEvent.h"
#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "store/DailyChallengeData.h"
#include "support/DialogFixture.h"
#include "support/PuzzleScreenFixture.h"
#include "support/TempDir.h"
#include "view/common/OpenedWith.h"

namespace {

using puzzletest::EventLog;

// Stands in for the calendar, which opens with a flag.
class CalendarStandIn : public dialogtest::TestScreen, public OpenedWith<bool> {
public:
    // The flag is ignored: the cases look at which file is on top, not at how the calendar was
    // shown.
    void show(bool) override {}
};

class GameCtrlTest : public puzzlescreentest::PuzzleScreenTest {
protected:
    // The daily challenge's screens do not exist yet: test screens stand in under their files
    // and root classes, so the cases can tell which one opened.
    void SetUp() override {
        PuzzleScreenTest::SetUp();
        // A skip requested in the base SetUp returns from that function alone, so it has to be
        // checked here before the engine is touched.
        if (IsSkipped()) {
            return;
        }
        std::filesystem::create_directories(screens.path() / "ccbs");
        using Kind = eg::SceneFileFactory::Kind;
        const struct {
            const char* file;
            const char* rootClass;
            eg::SceneFileFactory factory;
        } standIns[] = {
            {"ccbs/challenge_calendar_layer.ccbi", "DailyChallengeCalendarLayer",
             eg::SceneFileFactory::of<CalendarStandIn>(Kind::LAYER)},
            {"ccbs/challenge_level_clear_layer.ccbi", "DCLevelClearLayer",
             eg::SceneFileFactory::of<dialogtest::TestScreen>(Kind::LAYER)},
            {"ccbs/challenge_all_clear_layer.ccbi", "DCLevelClearLayer",
             eg::SceneFileFactory::of<dialogtest::TestScreen>(Kind::LAYER)},
        };
        for (const auto& [file, rootClass, factory] : standIns) {
            std::string text = testsupport::readFile(WORDLOOM_TEST_DATA_DIR "/dialogs/screen.ccbi");
            const std::string placeholder = "\"class\": \"CLASS\"";
            // The template must contain the placeholder: otherwise find returns npos and replace
            // throws std::out_of_range.
            text.replace(text.find(placeholder), placeholder.size(),
                         std::string("\"class\": \"") + rootClass + "\"");
            // The temporary stream closes at the end of the statement, so the file is complete
            // before anything loads it.
            std::ofstream(screens.path() / file) << text;
            eg::SceneClassRegistry::shared().add(rootClass, factory);
        }
        eg::Files::instance().setSearchPaths({"respub", "common_respub", screens.path().string()});
    }

    static GameCtrl& ctrl() { return *GameRuntime::GetInstance()->getGameCtrl(); }

    testsupport::TempDir screens{"daily-screens"};
    static int lastLevel() {
        return GameRuntime::GetInstance()->getLogicManager()->getChapterLogic()->getLastLevel();
    }
};

TEST_F(GameCtrlTest, ALevelBeyondTheLastOpensTheLevelListAndStartsNothing) {
    givePlayer(2, 40);
    runGame();
    EventLog events({GameEvent::GE_LEVEL_START});
    // One past the last level is the smallest number that must divert to the level list; the
    // running puzzle stays on level 2.
    ctrl().startPuzzle(lastLevel() + 1);
    EXPECT_EQ(topFile(), "ccbs/level_list_layer.ccbi");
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
    // finish picks its end screen by the playing level, so a failed start must not leave 6 there.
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
    // Both outcomes are accepted: no puzzle at all, or one that is not on level 6.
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
    // Level 6 is left out because the table has no row for it. Setting the playing level is enough
    // to steer finish, so the levels need not be started or solved one by one.
    for (int level : {1, 2, 3, 4, 5, 7}) {
        user()->setPlayingLevel(level);
        EventLog events({GameEvent::GE_LEVEL_FINISH, GameEvent::GE_GAME_END});
        ctrl().finish();
        EXPECT_EQ(topFile(), chapters->isChapterEndLevel(level) ? "ccbs/chapter_clear_layer.ccbi"
                                                                : "ccbs/level_clear_layer.ccbi")
            << level;
        EXPECT_EQ(events.count(GameEvent::GE_GAME_END), 1);
        EXPECT_EQ(events.count(GameEvent::GE_LEVEL_FINISH), 1);
        // Close the end screen so that the next pass reads its own file name from the top.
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

    // Level 2 lies below the player's level 5, so this is a replay, and nextLevel goes on to 3
    // without a word being found.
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
    // Without an argument the player's current level starts again, and its found words come from
    // the stored state.
    ctrl().startPuzzle();
    EXPECT_TRUE(puzzle()->isFound("den")) << "the saved progress comes back";
}

// A day of the daily challenge, as the calendar passes it.
std::tm day(int year, int month, int dayOfMonth) {
    // std::tm counts years from 1900 and months from 0: day(2025, 1, 2) gives 125, 0 and 2. The
    // weekday is not computed and stays 0.
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = dayOfMonth;
    return date;
}

TEST_F(GameCtrlTest, ANeverPlayedDayStartsAtItsFirstLevelWithTheDailyTitleAndScoreBar) {
    givePlayer(12, 40);
    runGame();
    store()->getDailyChallengeData()->reset();
    EventLog events({GameEvent::GE_LEVEL_START});
    ctrl().startDCPuzzle(day(2025, 1, 2));
    EXPECT_EQ(store()->getDailyChallengeData()->getLevel("20250102"), 1);
    // Type 1 is the daily puzzle; a regular one reports 0.
    ASSERT_EQ(puzzle()->getType(), 1);
    EXPECT_EQ(user()->getPlayingLevel(), 1);
    EXPECT_EQ(GameCtrl::dayKey(ctrl().getDCDate()), "20250102");
    EXPECT_EQ(text("m_pDCLevel"), "1/5");
    EXPECT_TRUE(shown("m_pDCLevelNode"));
    EXPECT_TRUE(shown("m_pDCProgress"));
    EXPECT_FALSE(shown("m_pLevelNode"));
    EXPECT_FALSE(shown("m_pExtraNode"));
    EXPECT_EQ(events.count(GameEvent::GE_LEVEL_START), 1);
}

TEST_F(GameCtrlTest, ADayResumesAtItsStoredLevelAndAClearedDayOpensTheCalendar) {
    givePlayer(12, 40);
    runGame();
    store()->getDailyChallengeData()->setLevel("20250102", 3);
    ctrl().startDCPuzzle(day(2025, 1, 2));
    EXPECT_EQ(text("m_pDCLevel"), "3/5");
    EXPECT_EQ(user()->getPlayingLevel(), 3);

    // A day has five levels, so a stored 6 means the day is cleared. The chosen date still moves
    // to the 3rd although no level starts.
    store()->getDailyChallengeData()->setLevel("20250103", 6);
    ctrl().startDCPuzzle(day(2025, 1, 3));
    EXPECT_EQ(topFile(), "ccbs/challenge_calendar_layer.ccbi");
    EXPECT_EQ(GameCtrl::dayKey(ctrl().getDCDate()), "20250103");
    EXPECT_EQ(user()->getPlayingLevel(), 3) << "nothing started";
}

TEST_F(GameCtrlTest, TheDailyEndScreenIsTheAllClearAfterTheFifthLevelAndNextLevelGoesOn) {
    givePlayer(12, 40);
    runGame();
    store()->getDailyChallengeData()->reset();
    ctrl().startDCPuzzle(day(2025, 1, 2));
    for (int level : {1, 4, 5}) {
        user()->setPlayingLevel(level);
        ctrl().finish();
        EXPECT_EQ(topFile(), level == 5 ? "ccbs/challenge_all_clear_layer.ccbi"
                                        : "ccbs/challenge_level_clear_layer.ccbi")
            << level;
        CCBDialogManager::PopAndRemoveAllDialog();
    }
    // The loop moved the playing level without solving anything. Raising the day's stored level
    // from 1 to 2 is what lets nextLevel go on.
    store()->getDailyChallengeData()->setLevel("20250102", 2);  // level 1 was solved
    EventLog events({GameEvent::GE_NEXT_LEVEL});
    ctrl().nextLevel();
    EXPECT_EQ(puzzle()->getType(), 1);
    EXPECT_EQ(puzzle()->getLevel(), 2);
    EXPECT_EQ(text("m_pDCLevel"), "2/5");
    EXPECT_EQ(events.count(GameEvent::GE_NEXT_LEVEL), 1);
}

}  // namespace
