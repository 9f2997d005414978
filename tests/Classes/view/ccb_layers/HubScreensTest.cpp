// The main screen and the level list over the shipped tables (chapter 1 holds levels 1-6,
// chapter 2 levels 7-16, 207 chapters), driven through taps, the wheel and keys.
#include <gtest/gtest.h>

#include "base/GameEvent.h"
#include "engine/controls/PushButton.h"
#include "engine/controls/VScroller.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/SliceImage.h"
#include "engine/resources/Textures.h"
#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "support/PuzzleTestSupport.h"
#include "support/ScreenFixture.h"
#include "view/ccb_items/LevelListChapterNode.h"
#include "view/ccb_items/LevelListLevelNode.h"
#include "view/ccb_layers/LevelListLayer.h"
#include "view/ccb_layers/MainLayer.h"
#include "view/ccb_layers/PuzzleLayer.h"
#include "view/common/ChapterBackdrop.h"

namespace {

using puzzletest::EventLog;
using screentest::ScreenTest;

// Puts a player at a chosen level, opens the real screens through the view manager and looks up
// their parts by member name.
class HubScreensTest : public ScreenTest {
protected:
    static ViewManager* views() { return ViewManager::GetInstance(); }

    // A player at `level` (the highest level reached), not in a puzzle.
    void reach(int level, int cash = 100) {
        // Starts level 1 for a player who has reached `level`, then quits, which ends the puzzle
        // but keeps the level reached and the cash.
        playLevel(1, level, cash);
        gameCtrl()->quit();
    }
    MainLayer* openMain(int level) {
        reach(level);
        return dynamic_cast<MainLayer*>(opened(views()->showMain()));
    }
    LevelListLayer* openList(int level) {
        reach(level);
        return dynamic_cast<LevelListLayer*>(opened(views()->showLevelList()));
    }
    // A member that does not exist counts as not shown, and so does a visible node under a hidden
    // parent.
    static bool shown(CCBDialog* dialog, const char* member) {
        eg::Node* node = dialog->helper().TryGetVar(member);
        return node != nullptr && node->visibleInTree();
    }
    // Finds cells of the shown chapter only; after paging, the levels of the previous chapter give
    // null.
    static LevelListLevelNode* cell(LevelListLayer* list, int level) {
        for (eg::Node* child : list->helper().GetVar("m_pChapterNode")->children()) {
            auto* cell = dynamic_cast<LevelListLevelNode*>(child);
            if (cell != nullptr && cell->getLevel() == level) {
                return cell;
            }
        }
        return nullptr;
    }
    // Counts all children of the chapter node, so it equals the number of levels only while the
    // node holds nothing but level cells.
    static int cellCount(LevelListLayer* list) {
        return static_cast<int>(list->helper().GetVar("m_pChapterNode")->children().size());
    }
    static eg::PushButton* button(CCBDialog* dialog, const char* member) {
        return dynamic_cast<eg::PushButton*>(dialog->helper().GetVar(member));
    }
    // The offset is at its lowest with chapter 1 at the top and rises to 0 at the end of the list.
    static float menuOffset(LevelListLayer* list) {
        return list->getScrollView()->container()->position().y;
    }
    // A point in the middle of the chapter menu's view.
    static eg::Vec2 menuMiddle(LevelListLayer* list) {
        // The view's own centre is turned into world coordinates, which is what the input router
        // takes.
        const eg::Size size = list->getScrollView()->viewSize();
        return list->getScrollView()->toWorld({size.width / 2, size.height / 2});
    }
};

TEST_F(HubScreensTest, TheDailyButtonIsLockedBelowTheUnlockLevelAndOpenFromIt) {
    // 9 and 10 are the two sides of the unlock level; 40 shows that the button stays open well
    // past it.
    for (const auto& [level, unlocked] : {std::pair{9, false}, {10, true}, {40, true}}) {
        MainLayer* main = openMain(level);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(shown(main, "m_pDCNode"), unlocked) << level;
        EXPECT_EQ(shown(main, "m_pLockDCNode"), !unlocked) << level;
        EXPECT_EQ(shown(main, "m_pDCNotStarted"), unlocked) << "today not started yet";
        EXPECT_FALSE(shown(main, "m_pContact"));
        EXPECT_TRUE(shown(main, "m_pRate"));
        // Each round opens its own main screen, so the old one is removed first.
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(2);
    }
}

TEST_F(HubScreensTest, TheLockedDailyButtonAndItsKeyShowTheNoticeWithTheUnlockLevel) {
    // The key and the tap must end in the same notice, so both go through the same checks.
    for (bool byKey : {false, true}) {
        MainLayer* main = openMain(3);
        if (byKey) {
            key('D');
        } else {
            tap(find(main, "daily_locked"));
        }
        frames(6);
        EXPECT_EQ(topFile(), MainLayer::LOCK_DC_FILE) << byKey;
        auto* text = dynamic_cast<eg::TextNode*>(
            CCBDialogManager::GetTopDialog()->helper().GetVar("m_pText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "Complete 10 levels\n\nbefore trying Daily Challenge");
        key(eg::KEY_ENTER);
        frames(10);
        EXPECT_EQ(topFile(), "ccbs/main_layer.ccbi") << "the notice closes, the main screen stays";
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(2);
    }
}

TEST_F(HubScreensTest, PlayAndEnterStartTheCurrentLevelAndCloseTheMainScreen) {
    for (bool byKey : {false, true}) {
        MainLayer* main = openMain(12);
        // Created after openMain(), so that a level start on the way to level 12 is not counted.
        EventLog events({GameEvent::GE_LEVEL_START});
        if (byKey) {
            key(eg::KEY_ENTER);
        } else {
            tap(find(main, "play"));
        }
        EXPECT_EQ(events.count(GameEvent::GE_LEVEL_START), 1) << byKey;
        EXPECT_EQ(user()->getPlayingLevel(), 12);
        // The puzzle is there at once, while the main screen still needs some frames to leave the
        // dialog stack.
        EXPECT_TRUE(views()->isGameShown());
        frames(10);
        EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
        // Leaves the puzzle, so that the next round starts from outside one again.
        gameCtrl()->quit();
    }
}

TEST_F(HubScreensTest, EscAsksToLeaveEscStaysAndShopSettingsAndRateAnswer) {
    openMain(12);
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(topFile(), MainLayer::EXIT_FILE);
    // This Escape answers the question with "stay". It must be used up by the top dialog, or the
    // main screen below would ask once more.
    key(eg::KEY_ESCAPE);
    frames(10);
    EXPECT_EQ(topFile(), "ccbs/main_layer.ccbi") << "the same Esc does not ask again";
    key('S');
    frames(10);
    EXPECT_EQ(topFile(), "ccbs/iap_shop_layer.ccbi");
    key(eg::KEY_ESCAPE);
    frames(10);
    EXPECT_EQ(topFile(), "ccbs/main_layer.ccbi") << "Esc closes the shop";
    key('O');
    frames(10);
    EXPECT_EQ(topFile(), "ccbs/setting_layer.ccbi") << "O opens the settings";
    key(eg::KEY_ESCAPE);
    frames(10);
    EXPECT_EQ(topFile(), "ccbs/main_layer.ccbi");
    EventLog events({GameEvent::GE_RATE});
    tap(find(CCBDialogManager::GetTopDialog(), "rate"));
    // The tap logs one event and the key a second one; neither opens a dialog over the main
    // screen.
    ASSERT_EQ(events.entries.size(), 1u);
    key('R');
    EXPECT_EQ(events.entries.size(), 2u) << "R rates as the button does";
    EXPECT_EQ(topFile(), "ccbs/main_layer.ccbi");
}

TEST_F(HubScreensTest, TheListOpensOnTheCurrentChapterWithReachedAndLockedLevels) {
    LevelListLayer* list = openList(9);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getShownChapter(), 2);
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(list->helper().GetVar("m_pChpaterId1"))->text(),
              "CHAPTER 2");
    // Chapter 2 holds levels 7 to 16, ten cells.
    ASSERT_EQ(cellCount(list), 10);
    // Levels below the player's 9 are finished, 9 itself is current and those above are locked, up
    // to the chapter's last.
    const std::vector<std::pair<int, const char*>> states = {
        {7, "finish"}, {8, "finish"}, {9, "current"}, {10, "lock"}, {16, "lock"}};
    for (const auto& [level, state] : states) {
        ASSERT_NE(cell(list, level), nullptr) << level;
        EXPECT_EQ(cell(list, level)->lastAnimation(), state) << level;
    }
    // The line leads from a cell to its right neighbour. The rows are 7 to 11 and 12 to 16, so 11
    // and 16 have none to lead to.
    auto line = [&](int level) {
        return cell(list, level)->helper().GetVar("m_pLine")->isVisible();
    };
    EXPECT_TRUE(line(7));
    EXPECT_FALSE(line(11)) << "the end of a row";
    EXPECT_FALSE(line(16)) << "the chapter's last level";
    EXPECT_TRUE(button(list, "m_pPrevChapterBtn")->isEnabled());
    EXPECT_TRUE(button(list, "m_pNextChapterBtn")->isEnabled());
    // Two rows of five: the frame, laid out for one row of five (140 points in the file),
    // grows by one row.
    const float rowStep = cell(list, 7)->position().y - cell(list, 12)->position().y;
    EXPECT_GT(rowStep, 0.0f);
    // The gap between neighbours must be equal in both rows, or the columns would not line up.
    EXPECT_FLOAT_EQ(cell(list, 8)->position().x - cell(list, 7)->position().x,
                    cell(list, 13)->position().x - cell(list, 12)->position().x);
    auto* frame = dynamic_cast<eg::SliceImage*>(list->helper().GetVar("m_pChapterFrame"));
    EXPECT_FLOAT_EQ(frame->preferredSize().height, 140.0f + rowStep);
}

TEST_F(HubScreensTest, APlayerPastTheLastLevelSeesTheLastChapter) {
    const int last =
        GameRuntime::GetInstance()->getLogicManager()->getChapterLogic()->getLastLevel();
    // One past the last level means that every level is finished. No chapter holds that level, so
    // the list falls back to the last chapter, where nothing follows and the next button is
    // disabled.
    LevelListLayer* list = openList(last + 1);
    EXPECT_EQ(list->getShownChapter(), 207);
    EXPECT_FALSE(button(list, "m_pNextChapterBtn")->isEnabled());
    EXPECT_EQ(cell(list, last)->lastAnimation(), "finish");
}

TEST_F(HubScreensTest, PagingStopsAtALockedChapterWithATip) {
    LevelListLayer* list = openList(9);
    // Chapter 3 begins at level 17, beyond the player's 9. The button is enabled all the same; the
    // tap is answered by a tip and the shown chapter stays.
    tap(button(list, "m_pNextChapterBtn"));
    EXPECT_EQ(tipText(), "Chapter locked");
    EXPECT_EQ(list->getShownChapter(), 2);
    tap(button(list, "m_pPrevChapterBtn"));
    EXPECT_EQ(list->getShownChapter(), 1);
    EXPECT_FALSE(button(list, "m_pPrevChapterBtn")->isEnabled());
    EXPECT_EQ(cellCount(list), 6);
}

TEST_F(HubScreensTest, AReachedLevelStartsAndALockedOneOnlyShowsItsLock) {
    LevelListLayer* list = openList(9);
    EventLog events({GameEvent::GE_LEVEL_START});
    // Level 12 is above the player's 9, so the tap must neither start it nor leave the list.
    tap(cell(list, 12)->getPlayBtn());
    EXPECT_EQ(events.count(GameEvent::GE_LEVEL_START), 0);
    EXPECT_EQ(cell(list, 12)->lastAnimation(), "lock");
    EXPECT_EQ(topFile(), "ccbs/level_list_layer.ccbi");
    tap(cell(list, 7)->getReplayBtn());
    EXPECT_EQ(events.count(GameEvent::GE_LEVEL_START), 1);
    // Playing level and reached level are separate values: the replay sets the first to 7 and must
    // not pull the second down from 9.
    EXPECT_EQ(user()->getPlayingLevel(), 7);
    EXPECT_EQ(user()->getLevel(), 9) << "a replay keeps the player's level";
    EXPECT_TRUE(views()->isGameShown());
}

TEST_F(HubScreensTest, TheChapterMenuOpensAtTheShownChapterAndPicksOnlyOpenChapters) {
    LevelListLayer* list = openList(9);
    tap(find(list, "chapters"));
    ASSERT_TRUE(list->isChapterMenuOpen());
    EXPECT_TRUE(shown(list, "m_pChapterLayer"));
    const float height = list->getChapterHeight();
    // The menu has 207 rows, of which nine fit into the view, so the top of the list lies 198 rows
    // below offset 0. Chapter 2 is near enough to the start for chapter 1 to stay in the first
    // row.
    EXPECT_FLOAT_EQ(menuOffset(list), (9 - 207) * height) << "chapter 1 at the top";
    // Only two chapters follow 205, too few to fill the view below it, so the offset is held at 0
    // instead of showing empty space.
    list->updateChapterListPos(205);
    EXPECT_FLOAT_EQ(menuOffset(list), 0.0f) << "the last chapters at the bottom";
    // Scrolls back to the start, as the taps below need the cells of chapters 1 and 4 inside the
    // view.
    list->updateChapterListPos(2);
    // The button's tag carries the chapter number, which is how a cell is told from the others
    // here.
    auto chapterCell = [&](int id) -> LevelListChapterNode* {
        for (eg::Node* child : list->getScrollView()->container()->children()) {
            auto* cell = dynamic_cast<LevelListChapterNode*>(child);
            if (cell != nullptr && cell->getClickBtn()->tag() == id) {
                return cell;
            }
        }
        return nullptr;
    };
    ASSERT_EQ(list->getScrollView()->container()->children().size(), 207u);
    EXPECT_EQ(chapterCell(1)->lastAnimation(), "finish");
    EXPECT_EQ(chapterCell(2)->lastAnimation(), "current");
    EXPECT_EQ(chapterCell(3)->lastAnimation(), "lock");
    // Of the ten levels in chapter 2 the player at level 9 has finished 7 and 8.
    EXPECT_EQ(
        dynamic_cast<eg::TextNode*>(chapterCell(2)->helper().GetVar("m_pProgressInfo"))->text(),
        "2 / 10");
    tap(chapterCell(4)->getClickBtn());
    EXPECT_EQ(tipText(), "Chapter locked");
    EXPECT_TRUE(list->isChapterMenuOpen()) << "a locked chapter leaves the menu open";
    // An open chapter does both at once: it closes the menu and becomes the shown chapter.
    tap(chapterCell(1)->getClickBtn());
    EXPECT_FALSE(list->isChapterMenuOpen());
    EXPECT_FALSE(shown(list, "m_pChapterLayer"));
    EXPECT_EQ(list->getShownChapter(), 1);
}

TEST_F(HubScreensTest, TheChapterMenuScrollsWithTheWheelAndByDraggingWithoutPickingAChapter) {
    LevelListLayer* list = openList(9);
    tap(find(list, "chapters"));
    eg::InputRouter& input = eg::Stage::instance().input();
    // The menu opens at its start, so this is the lowest offset the scrolling may reach.
    const float top = menuOffset(list);
    const eg::Vec2 middle = menuMiddle(list);
    // A negative turn scrolls towards later chapters, one WHEEL_STEP for each unit.
    input.wheel(middle, -2.0f);
    EXPECT_FLOAT_EQ(menuOffset(list), top + 2 * eg::VScroller::WHEEL_STEP) << "towards the player";
    // Five units back would pass the start by three steps, so the offset is clamped to where it
    // began.
    input.wheel(middle, 5.0f);
    EXPECT_FLOAT_EQ(menuOffset(list), top) << "not beyond the first chapter";
    // The point has the same x but lies near the bottom edge of the screen, outside the menu's
    // view.
    input.wheel({middle.x, 5.0f}, -1.0f);
    EXPECT_FLOAT_EQ(menuOffset(list), top) << "the wheel outside the menu moves nothing";

    input.touchBegan(1, middle);
    // Drags 200 points upwards in ten moves of 20, with a frame after each, so that the scroller
    // sees a steady movement as from a real finger.
    for (int step = 1; step <= 10; ++step) {
        input.touchMoved(1, {middle.x, middle.y + 20.0f * static_cast<float>(step)});
        frames(1);
    }
    input.touchEnded(1, {middle.x, middle.y + 200.0f});
    // Time for the glide after the release. How far it carries is not fixed, so the check below
    // asks for at least the 200 points dragged.
    frames(30);
    EXPECT_GE(menuOffset(list), top + 200.0f) << "the content followed the finger (and glides)";
    EXPECT_TRUE(list->isChapterMenuOpen()) << "the drag picked no chapter";
    EXPECT_EQ(list->getShownChapter(), 2);
}

TEST_F(HubScreensTest, KeysMoveBetweenReachedLevelsPageChaptersStartAndGoBack) {
    LevelListLayer* list = openList(9);
    EXPECT_EQ(list->getSelectedLevel(), 9);
    // Left stops at 7, the chapter's first level. Down from 7 would reach 12 and Right from 9
    // would reach 10, both locked, so the selection stays.
    const std::vector<std::pair<int, int>> moves = {
        {eg::KEY_LEFT, 8},  {eg::KEY_LEFT, 7},  {eg::KEY_LEFT, 7}, {eg::KEY_DOWN, 7},
        {eg::KEY_RIGHT, 8}, {eg::KEY_RIGHT, 9}, {eg::KEY_RIGHT, 9}};
    for (const auto& [code, selected] : moves) {
        key(code);
        EXPECT_EQ(list->getSelectedLevel(), selected) << code;
    }
    // The cursor node has to sit on the selected cell, not merely the number be right.
    EXPECT_EQ(list->helper().GetVar("m_pLevelCursor")->position(), cell(list, 9)->position());
    // Paging moves the selection to the nearest level of the new chapter: 9 becomes 6, the last of
    // chapter 1.
    key(eg::KEY_PAGE_UP);
    EXPECT_EQ(list->getShownChapter(), 1);
    EXPECT_EQ(list->getSelectedLevel(), 6) << "the cursor stays inside the chapter";
    // Up moves by one row of five, from 6 to 1.
    key(eg::KEY_UP);
    EXPECT_EQ(list->getSelectedLevel(), 1);
    // The first press returns to chapter 2 and the second is refused, as chapter 3 is locked. The
    // selection goes from 1 to 7, the nearest level there, which is the one Enter starts below.
    key(eg::KEY_PAGE_DOWN);
    key(eg::KEY_PAGE_DOWN);
    EXPECT_EQ(tipText(), "Chapter locked");
    EXPECT_EQ(list->getShownChapter(), 2);
    EventLog events({GameEvent::GE_LEVEL_START});
    key(eg::KEY_ENTER);
    EXPECT_EQ(events.count(GameEvent::GE_LEVEL_START), 1);
    EXPECT_EQ(user()->getPlayingLevel(), 7);
    gameCtrl()->quit();
    frames(10);

    // Starting a level leaves the list, so a new one is opened and the old pointer is not used
    // again.
    list = dynamic_cast<LevelListLayer*>(opened(views()->showLevelList()));
    tap(find(list, "chapters"));
    key(eg::KEY_ESCAPE);
    EXPECT_FALSE(list->isChapterMenuOpen()) << "Esc closes the menu first";
    key(eg::KEY_ESCAPE);
    frames(10);
    EXPECT_EQ(topFile(), "ccbs/main_layer.ccbi") << "then goes back to the main screen";
}

TEST_F(HubScreensTest, ChaptersComeInGroupsOfFiveEachWithItsBackdropOnTheListAndThePuzzle) {
    // Five chapters share a group and the four groups repeat: 1 to 5 give 1, 20 gives 4 and 21
    // starts again at 1. For 207, 206 / 5 is 41, which is 1 modulo 4, hence group 2. Chapter 0
    // counts as group 1.
    const std::vector<std::pair<int, int>> groups = {{0, 1},  {1, 1},  {5, 1},  {6, 2},
                                                     {15, 3}, {20, 4}, {21, 1}, {207, 2}};
    for (const auto& [chapter, group] : groups) {
        EXPECT_EQ(ChapterBackdrop::groupOf(chapter), group) << chapter;
    }
    auto backdropOf = [](CCBDialog* dialog) {
        return dynamic_cast<eg::SliceImage*>(dialog->helper().GetVar("m_pBackground"))->texture();
    };
    // The comparison is between texture objects, so it relies on add() returning the one already
    // loaded for the same file.
    auto texture = [](int chapter) {
        return eg::Textures::instance().add(ChapterBackdrop::fileOf(chapter));
    };
    // Level 60 lies in chapter 6, the second group.
    LevelListLayer* list = openList(60);
    EXPECT_EQ(backdropOf(list), texture(6));
    tap(button(list, "m_pPrevChapterBtn"));
    EXPECT_EQ(backdropOf(list), texture(5)) << "chapter 5 closes the first group";
    // Without this the two checks above would also pass if both groups used the same picture.
    EXPECT_NE(texture(5), texture(6));

    CCBDialogManager::PopAndRemoveAllDialog();
    // Loaded straight from its file under the root node and not through the view manager, so the
    // test removes it itself at the end.
    auto* puzzle =
        dynamic_cast<PuzzleLayer*>(CCBDialogManager::LoadFromFile("ccbs/puzzle_layer.ccbi", root));
    ASSERT_NE(puzzle, nullptr);
    // One layer is used for all three levels, so each round also shows that the backdrop of the
    // level before is replaced.
    for (const auto& [level, chapter] : {std::pair{60, 6}, {3, 1}, {300, 16}}) {
        // The level has to be set before start(), which lays out the puzzle and picks the backdrop
        // for the level being played.
        gameCtrl()->startPuzzle(level);
        puzzle->start();
        EXPECT_EQ(backdropOf(puzzle), texture(chapter)) << level;
    }
    puzzle->removeFromParent();
}

}  // namespace
