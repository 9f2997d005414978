// The daily challenge's screens as a player meets them: the calendar (selection, paging, play
// buttons, buying a missed day, medals, keys), the day panel's marks, the day-clear screens
// and their reward, the invitation to today's challenge and the one-time announcement.
#include <gtest/gtest.h>

#include "base/QXClock.h"
#include "base/StringHelper.h"
#include "base/UIDataChangeEvent.h"
#include "engine/controls/PushButton.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/TextNode.h"
#include "game/DCRunningPuzzle.h"
#include "help/DateHelp.h"
#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "support/LabelLayout.h"
#include "support/PuzzleTestSupport.h"
#include "support/ScreenFixture.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"
#include "view/ccb_items/DCMedalTipNode.h"
#include "view/ccb_items/DailyChallengeCalendarNode.h"
#include "view/ccb_items/DailyChallengeDayNode.h"
#include "view/ccb_layers/DCLevelClearLayer.h"
#include "view/ccb_layers/DailyChallengeCalendarLayer.h"

namespace {

using puzzletest::EventLog;

// Shipped configuration: the challenge opens at level 10, a missed day costs 100, the medals
// ask for 30, 60 and 90 stars a month; day level 1 pays 10. "Today" is 2026-01-20.
constexpr int kExpireCash = 100;
constexpr const char* kCalendar = "ccbs/challenge_calendar_layer.ccbi";

// std::tm counts years from 1900 and months from 0, so 2026, 1, 20 is stored as 126, 0, 20 before
// it is normalised.
std::tm date(int year, int month, int day) {
    std::tm value{};
    value.tm_year = year - 1900;
    value.tm_mon = month - 1;
    value.tm_mday = day;
    return DateHelp::normalise(value);
}

// Each test begins on 2026-01-20 with the daily stores reset, a player at level 20 without cash
// and the puzzle hidden. Cash and days found later therefore come from the test's own steps.
class DailyChallengeScreensTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setToday(2026, 1, 20);
        store()->getDCLastPuzzleDatas()->parse(Json::Value());
        store()->getDCLastPuzzleDatas()->reset();
        store()->getDailyChallengeData()->reset();
        givePlayer(20, 0);
        // A case before may have left a puzzle on screen.
        ViewManager::GetInstance()->hideGame();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        // The fixed time is set through a static call and does not end with the fixture, so it is
        // lifted here or later tests would run on this date.
        QXClock::clearFixed();
    }

    // The clock stands still at noon local time, so the date stays the same for the whole test,
    // well away from midnight on either side.
    static void setToday(int year, int month, int day) {
        QXClock::setFixed(static_cast<int>(QXClock::localTime(year, month, day, 12, 0)));
    }
    // Goes through the player's JSON: the present state is written out, two fields are replaced
    // and the whole is read back, so the other fields keep what they held.
    static void givePlayer(int level, int cash) {
        Json::Value value = user()->toJSON();
        value["level"] = level;
        value["cash"] = cash;
        user()->parse(value);
        user()->save();
    }
    // Day `key` with `cleared` of its levels cleared.
    static void clearLevels(const std::string& key, int cleared) {
        // The store keeps the level to play next, not the number cleared: 5 cleared is stored as
        // 6, and 0 cleared as 1, which marks a day as started. A day never started reads 0.
        store()->getDailyChallengeData()->setLevel(key, cleared + 1);
    }

    // With `today` the calendar opens on the current day, without it on the day last played. The
    // result is null when the dialog that opened is of another type.
    DailyChallengeCalendarLayer* calendar(bool today = true) {
        return dynamic_cast<DailyChallengeCalendarLayer*>(
            opened(ViewManager::GetInstance()->showDCCalendar(today)));
    }
    static eg::Node* var(CCBDialog* screen, const char* name) {
        return screen->helper().GetVar(name);
    }
    // A name that the screen does not know counts as hidden, so an expectation of false also holds
    // for a missing node.
    static bool shown(CCBDialog* screen, const char* name) {
        eg::Node* node = var(screen, name);
        return node != nullptr && node->isVisible();
    }
    // The grid cell of day `day` of the shown month.
    static DailyChallengeCalendarNode* cell(DailyChallengeCalendarLayer* screen, int day) {
        // A cell is known by the tag of its button, which holds the day of the month; null means
        // that the month shown has no such cell. Cells are reused from a pool, so the tests look
        // them up again after a tap instead of keeping the pointer.
        for (eg::Node* child : var(screen, "m_pCalendar")->children()) {
            auto* node = dynamic_cast<DailyChallengeCalendarNode*>(child);
            if (node != nullptr && node->getClickBtn()->tag() == day) {
                return node;
            }
        }
        return nullptr;
    }
    static std::string selectedKey(DailyChallengeCalendarLayer* screen) {
        return GameCtrl::dayKey(screen->getSelectedDate());
    }
    // The play button the calendar shows for the selected day.
    static std::string playButton(DailyChallengeCalendarLayer* screen) {
        // The names of all visible nodes are joined, so two buttons shown at once give a text that
        // equals none of the expected names, and no button gives an empty one.
        std::string which;
        for (const char* node : {"m_pPlayNode", "m_pPlayExpireNode", "m_pSolvedNode"}) {
            if (shown(screen, node)) {
                which += node;
            }
        }
        return which;
    }
    // Null when no puzzle is running or the running one is not a daily puzzle, so a check against
    // null also tells the kind of puzzle.
    std::shared_ptr<DCRunningPuzzle> dailyPuzzle() {
        return std::dynamic_pointer_cast<DCRunningPuzzle>(gameCtrl()->getRunningPuzzle());
    }
};

TEST_F(DailyChallengeScreensTest, TheCalendarOpensOnTodayOrOnTheDayLastPlayed) {
    DailyChallengeCalendarLayer* screen = calendar();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(selectedKey(screen), "20260120");
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(var(screen, "m_pMonth"))->text(), "January");
    // One child for each of January's 31 days: the empty places before the first weekday have no
    // nodes of their own.
    EXPECT_EQ(var(screen, "m_pCalendar")->children().size(), 31u);
    CCBDialogManager::PopAndRemoveAllDialog();
    frames(4);

    // Starting the puzzle of 5 January makes it the day last played, which calendar(false) must
    // then prefer to today.
    gameCtrl()->startDCPuzzle(date(2026, 1, 5));
    ASSERT_NE(dailyPuzzle(), nullptr);
    screen = calendar(false);
    EXPECT_EQ(selectedKey(screen), "20260105");
}

TEST_F(DailyChallengeScreensTest, CellsShowStarsTodayTheSelectionAndTheDayByItsState) {
    // One, three and five cleared levels make one, two and three stars. Days 3, 4 and 6 cover
    // these steps, and day 7 shows that a day merely started looks like an untouched past day.
    clearLevels("20260103", 5);
    clearLevels("20260104", 3);
    clearLevels("20260106", 1);
    clearLevels("20260107", 0);  // started, nothing cleared
    DailyChallengeCalendarLayer* screen = calendar();
    const struct {
        int day;
        std::vector<const char*> shown;
    } cases[] = {
        {3, {"m_p3Star"}},
        {4, {"m_p2Star"}},
        {6, {"m_p1Star"}},
        {7, {"m_pDayNode", "m_pPastDay"}},
        {2, {"m_pDayNode", "m_pPastDay"}},
        {20, {"m_pDayNode", "m_pTodayBG", "m_pSelectBG", "m_pSelectDay"}},
        {21, {"m_pDayNode", "m_pFutureDay"}},
    };
    // All the parts that a cell can show. Every case is checked against the full list, so a part
    // not named in the case must be hidden: for day 20 that includes m_pTodayDay, as the selected
    // day shows its number in m_pSelectDay.
    const char* every[] = {"m_pSelectBG",  "m_pTodayBG",  "m_p1Star",   "m_p2Star",
                           "m_p3Star",     "m_pDayNode",  "m_pPastDay", "m_pTodayDay",
                           "m_pFutureDay", "m_pSelectDay"};
    for (const auto& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        DailyChallengeCalendarNode* node = cell(screen, c.day);
        ASSERT_NE(node, nullptr);
        for (const char* name : every) {
            // The names are compared as strings because two equal literals need not share one
            // address.
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) {
                                      return std::string(s) == name;
                                  }) != c.shown.end();
            eg::Node* part = node->helper().GetVar(name);
            ASSERT_NE(part, nullptr) << name;
            EXPECT_EQ(part->isVisible(), expected) << name;
        }
    }
    EXPECT_EQ(
        dynamic_cast<eg::TextNode*>(cell(screen, 21)->helper().GetVar("m_pFutureDay"))->text(),
        "21");
}

// The selected day's number and the day's stars are both shown on a selected day with stars:
// neither may be drawn over the other. Once another day is selected, the cell (reused from
// the pool) shows its stars as every unselected day does.
TEST_F(DailyChallengeScreensTest, ASelectedDayWithStarsShowsItsNumberClearOfItsStars) {
    // Day 20 is selected from the start and day 19 by a tap, while day 3 is never selected and
    // serves as the model for the look of an unselected cell.
    clearLevels("20260103", 5);
    clearLevels("20260119", 3);
    clearLevels("20260120", 1);
    DailyChallengeCalendarLayer* screen = calendar();
    const auto box = [](DailyChallengeCalendarNode* node, const char* name) {
        return testsupport::LabelLayout::worldBox(node->helper().GetVar(name));
    };
    // Position and scale within the cell, unlike the world boxes above, so that parts of two cells
    // in different places of the grid can be compared.
    const auto inCell = [](DailyChallengeCalendarNode* node, const char* name) {
        const eg::Node* part = node->helper().GetVar(name);
        return std::make_pair(part->position(), part->scale());
    };
    const struct {
        int select;  // the day tapped first (0: today stays selected)
        int day;
        const char* stars;
    } cases[] = {{0, 20, "m_p1Star"}, {19, 19, "m_p2Star"}};
    // The order matters: the tap on day 19 in the second case is what unselects day 20, and the
    // comparison after the loop needs it unselected.
    for (const auto& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        if (c.select != 0) {
            tap(cell(screen, c.select)->getClickBtn());
        }
        // Joining the number to the month this way gives a valid key for days of two digits alone;
        // day 3 would make \"2026013\".
        ASSERT_EQ(selectedKey(screen), "202601" + std::to_string(c.day));
        DailyChallengeCalendarNode* node = cell(screen, c.day);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->helper().GetVar("m_pSelectDay")->isVisible());
        ASSERT_TRUE(node->helper().GetVar(c.stars)->isVisible());
        const eg::Rect number = box(node, "m_pSelectDay");
        const eg::Rect stars = box(node, c.stars);
        // World y grows upwards and a box's origin is its lower edge, so the number's bottom must
        // not lie below the top of the stars.
        EXPECT_GE(number.origin.y, stars.origin.y + stars.size.height)
            << "the number stands above the stars";
        const eg::Rect cellBox = box(node, "m_pSelectBG");
        EXPECT_LE(number.origin.y + number.size.height, cellBox.origin.y + cellBox.size.height + 4)
            << "the number stays on the selected tile";
        EXPECT_GE(stars.origin.y, cellBox.origin.y - 4) << "the stars stay on the tile";
    }
    // Day 20 unselected again: its star where day 3 (never selected) has its stars.
    EXPECT_EQ(inCell(cell(screen, 20), "m_p1Star"), inCell(cell(screen, 3), "m_p3Star"));
}

TEST_F(DailyChallengeScreensTest, AFutureDayCannotBeChosenAndAPastOneCan) {
    DailyChallengeCalendarLayer* screen = calendar();
    // A tap on a day to come answers with a tip and leaves the selection on today, whereas the tap
    // on day 9 moves it. Today then shows its number in m_pTodayDay, no longer in m_pSelectDay.
    tap(cell(screen, 25)->getClickBtn());
    EXPECT_EQ(tipText(), "You cannot try this challenge before it's available.");
    EXPECT_EQ(selectedKey(screen), "20260120");
    tap(cell(screen, 9)->getClickBtn());
    EXPECT_EQ(selectedKey(screen), "20260109");
    EXPECT_TRUE(cell(screen, 9)->helper().GetVar("m_pSelectBG")->isVisible());
    EXPECT_TRUE(cell(screen, 20)->helper().GetVar("m_pTodayDay")->isVisible());
}

TEST_F(DailyChallengeScreensTest, ThePlayButtonFitsTheSelectedDay) {
    clearLevels("20260110", 5);
    clearLevels("20260120", 2);
    // Day 12 has no cleared level, just the mark of having been bought. That mark alone gives it
    // the plain play button, where day 11 gets the one with the price.
    store()->getDailyChallengeData()->setBuy("20260112");
    // Replaces the two cleared levels written above, so that today counts as finished while the
    // table of cases runs.
    clearLevels("20260120", 5);
    const struct {
        int day;
        const char* button;
    } cases[] = {
        {20, "m_pSolvedNode"},      // today, finished
        {10, "m_pSolvedNode"},      // a finished past day
        {12, "m_pPlayNode"},        // a missed day already bought
        {11, "m_pPlayExpireNode"},  // a missed day
    };
    DailyChallengeCalendarLayer* screen = calendar();
    for (const auto& c : cases) {
        tap(cell(screen, c.day)->getClickBtn());
        EXPECT_EQ(playButton(screen), c.button) << "day " << c.day;
    }
    // Puts today back to two of five levels. The calendar is closed and opened anew so that the
    // button is read from a screen built after the change.
    clearLevels("20260120", 2);
    CCBDialogManager::PopAndRemoveAllDialog();
    frames(4);
    EXPECT_EQ(playButton(calendar()), "m_pPlayNode") << "today, not finished";
    EXPECT_EQ(
        dynamic_cast<eg::TextNode*>(var(CCBDialogManager::GetTopDialog(), "m_pExpireCash"))->text(),
        std::to_string(kExpireCash));
}

TEST_F(DailyChallengeScreensTest, MonthsPageSixBackAndForwardToTheCurrentOne) {
    DailyChallengeCalendarLayer* screen = calendar();
    auto* prev = dynamic_cast<eg::PushButton*>(var(screen, "m_pPrevMonth"));
    auto* next = dynamic_cast<eg::PushButton*>(var(screen, "m_pNextMonth"));
    EXPECT_TRUE(prev->isEnabled());
    EXPECT_FALSE(next->isEnabled()) << "the current month";
    // Paging back from January crosses into the year before at the first step. The day stays at 20
    // throughout, since all these months have one.
    const char* months[] = {"202512", "202511", "202510", "202509", "202508", "202507"};
    for (const char* month : months) {
        tap(prev);
        EXPECT_EQ(selectedKey(screen).substr(0, 6), month);
    }
    EXPECT_FALSE(prev->isEnabled()) << "six months back";
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(selectedKey(screen), "20250720");
    // Six steps forward undo the six back and end on today, where the button for the next month is
    // disabled again.
    for (int i = 0; i < 6; ++i) {
        tap(next);
    }
    EXPECT_EQ(selectedKey(screen), "20260120");
    EXPECT_FALSE(next->isEnabled());
}

// Adding one month to 31 January would name 31 February, which date arithmetic carries over into
// March. The day must be cut to the last one of the target month instead: 28 in February 2026, 30
// in April.
TEST_F(DailyChallengeScreensTest, PagingFromTheLastDaysOfAMonthStaysInTheNextMonth) {
    // With today on 20 May, all the starting days are past and no more than six months back, so
    // both paging buttons can be used. It also makes 30 May a day to come, which is why paging
    // from 30 April ends on the 20th.
    setToday(2026, 5, 20);
    const struct {
        std::tm from;
        bool forward;
        const char* to;
    } cases[] = {
        {date(2026, 1, 31), true, "20260228"},  {date(2026, 3, 31), false, "20260228"},
        {date(2026, 3, 31), true, "20260430"},  {date(2026, 1, 29), true, "20260228"},
        {date(2026, 4, 30), true, "20260520"},  // clamped to today
        {date(2025, 12, 31), true, "20260131"},
    };
    for (const auto& c : cases) {
        // Starting a puzzle is the way to choose the day on which calendar(false) opens; the
        // assertion below makes sure of that starting point before the page is turned.
        gameCtrl()->startDCPuzzle(c.from);
        DailyChallengeCalendarLayer* screen = calendar(false);
        ASSERT_EQ(selectedKey(screen), GameCtrl::dayKey(c.from));
        tap(var(screen, c.forward ? "m_pNextMonth" : "m_pPrevMonth"));
        EXPECT_EQ(selectedKey(screen), c.to) << GameCtrl::dayKey(c.from);
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(4);
    }
}

TEST_F(DailyChallengeScreensTest, EachDaySitsInItsWeekdaysColumnAndItsWeeksRow) {
    // November 2025 begins on a Saturday.
    setToday(2025, 11, 30);
    DailyChallengeCalendarLayer* screen = calendar();
    const eg::Size grid = var(screen, "m_pCalendar")->contentSize();
    // Columns run from Sunday, 0, to Saturday, 6. Day 1 takes place 6 of the grid, so day d takes
    // place d + 5: day 8 is at 13, column 6 of row 1, and day 30 at 35, column 0 of row 5.
    const struct {
        int day;
        int column;
        int row;
    } cases[] = {{1, 6, 0}, {2, 0, 1}, {8, 6, 1}, {30, 0, 5}};
    for (const auto& c : cases) {
        // A cell's position is the centre of its place, hence the added half. Since y grows
        // upwards, the rows are taken off the grid's height, and row 0 is at the top. The height
        // is shared by six rows, which this month needs in full.
        const eg::Vec2 at = cell(screen, c.day)->position();
        EXPECT_FLOAT_EQ(at.x, (c.column + 0.5f) * grid.width / 7) << c.day;
        EXPECT_FLOAT_EQ(at.y, grid.height - (c.row + 0.5f) * grid.height / 6) << c.day;
    }
}

TEST_F(DailyChallengeScreensTest, AMissedDayIsBoughtOnlyWithEnoughCash) {
    // One short of the price: the tap must take no cash and must not mark the day as bought.
    givePlayer(20, kExpireCash - 1);
    DailyChallengeCalendarLayer* screen = calendar();
    tap(cell(screen, 15)->getClickBtn());
    frames(2);
    tap(find(screen, "play_expire"));
    EXPECT_EQ(user()->getCash(), kExpireCash - 1);
    EXPECT_FALSE(store()->getDailyChallengeData()->isBuy("20260115"));
    // The calendar must still be on the dialog stack, though not always on top: either another
    // dialog covers it or a tip has appeared.
    EXPECT_TRUE(CCBDialogManager::IsInActiveStack(screen)) << "the calendar stays open";
    EXPECT_TRUE(topFile() != kCalendar || !tipText().empty()) << "the shop, or its tip";
    CCBDialogManager::PopAndRemoveAllDialog();
    frames(4);

    // From 105, the price of 100 leaves 5. The purchase also starts the day's puzzle at once, with
    // no second tap.
    givePlayer(20, kExpireCash + 5);
    screen = calendar();
    tap(cell(screen, 15)->getClickBtn());
    frames(2);
    tap(find(screen, "play_expire"));
    EXPECT_EQ(user()->getCash(), 5);
    EXPECT_TRUE(store()->getDailyChallengeData()->isBuy("20260115"));
    ASSERT_NE(dailyPuzzle(), nullptr);
    EXPECT_EQ(dailyPuzzle()->getDate(), "20260115");
    EXPECT_TRUE(ViewManager::GetInstance()->isGameShown());
}

// Left and Right move by a day, Up and Down by a week, Page Up and Page Down by a month. A move
// past today or past the current month leaves the selection where it is.
TEST_F(DailyChallengeScreensTest, KeysMoveTheDayChangeTheMonthPlayAndClose) {
    DailyChallengeCalendarLayer* screen = calendar();
    key(eg::KEY_RIGHT);
    EXPECT_EQ(selectedKey(screen), "20260120") << "tomorrow cannot be chosen";
    key(eg::KEY_LEFT);
    EXPECT_EQ(selectedKey(screen), "20260119");
    key(eg::KEY_UP);
    EXPECT_EQ(selectedKey(screen), "20260112");
    key(eg::KEY_PAGE_UP);
    EXPECT_EQ(selectedKey(screen), "20251212");
    key(eg::KEY_PAGE_DOWN);
    key(eg::KEY_PAGE_DOWN);
    EXPECT_EQ(selectedKey(screen), "20260112") << "no further than the current month";
    // The first press goes from the 12th to the 19th. The second would reach the 26th, after
    // today, and so changes nothing.
    key(eg::KEY_DOWN);
    key(eg::KEY_DOWN);
    EXPECT_EQ(selectedKey(screen), "20260119") << "the week after next is still to come";
    key(eg::KEY_RIGHT);
    key(eg::KEY_ENTER);
    ASSERT_NE(dailyPuzzle(), nullptr);
    EXPECT_EQ(dailyPuzzle()->getDate(), "20260120");
    frames(4);

    calendar();
    key(eg::KEY_ESCAPE);
    frames(4);
    // Escape leads from the calendar to the main screen, not to an empty dialog stack.
    EXPECT_EQ(topFile(), "ccbs/main_layer.ccbi");
}

TEST_F(DailyChallengeScreensTest, EnterOnAMissedDayBuysItAndOnAFinishedDayDoesNothing) {
    // Exactly the price, so the purchase further down also shows that the last coin may be spent.
    givePlayer(20, kExpireCash);
    clearLevels("20260118", 5);
    ASSERT_NE(calendar(), nullptr);
    // Two steps left reach the 18th, which is finished: Enter there neither closes the calendar
    // nor takes cash. One more step reaches the 17th, a missed day, which Enter buys and starts.
    key(eg::KEY_LEFT);
    key(eg::KEY_LEFT);
    key(eg::KEY_ENTER);
    EXPECT_EQ(topFile(), kCalendar);
    EXPECT_EQ(user()->getCash(), kExpireCash);
    key(eg::KEY_LEFT);
    key(eg::KEY_ENTER);
    EXPECT_EQ(user()->getCash(), 0);
    ASSERT_NE(dailyPuzzle(), nullptr);
    EXPECT_EQ(dailyPuzzle()->getDate(), "20260117");
}

TEST_F(DailyChallengeScreensTest, MedalsShowOnceEarnedAndTheOthersTellWhatTheyAskFor) {
    // Ten days with three stars each make 30, exactly what the first medal asks for, so the limit
    // itself must count as earned.
    for (int day = 1; day <= 10; ++day) {
        clearLevels(FormatStr("202601%02d", day), 5);  // 30 stars
    }
    DailyChallengeCalendarLayer* screen = calendar();
    EXPECT_TRUE(shown(screen, "m_pMedal0"));
    EXPECT_FALSE(shown(screen, "m_pMedal1"));
    EXPECT_FALSE(shown(screen, "m_pMedal2"));

    tap(find(screen, "medal1"));
    DCMedalTipNode* tip = screen->getMedalTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    // The stars of the month so far over the number that the tapped medal asks for.
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(tip->helper().GetVar("m_pStarProgress"))->text(),
              "30/60");
    EXPECT_TRUE(tip->helper().GetVar("m_pMedal1")->isVisible());
    EXPECT_FALSE(tip->helper().GetVar("m_pMedal0")->isVisible());
    EXPECT_EQ(tip->position(), find(screen, "medal1")->position());

    // The tap on an earned medal hides the tip but leaves its node in place; onMedalCancel() is
    // what removes it, after which getMedalTip() returns null.
    tap(find(screen, "medal0"));
    ASSERT_NE(screen->getMedalTip(), nullptr);
    EXPECT_FALSE(screen->getMedalTip()->isVisible()) << "an earned medal shows no tip";
    screen->onMedalCancel();
    EXPECT_EQ(screen->getMedalTip(), nullptr);
}

TEST_F(DailyChallengeScreensTest, TheDayPanelMarksClearedLevelsAndTheirStars) {
    // Levels 1, 3 and 5 each bring a star, and their marks have names ending in \"_star\" while
    // unplayed or appearing. With `animate`, the level cleared last appears, and so does its star
    // if it brings one: 3 cleared animates level 3 and the second star, 4 cleared animates level 4
    // and no star.
    const struct {
        int cleared;
        bool animate;
        std::vector<std::string> stars;
        std::vector<std::string> levels;
    } cases[] = {
        {-1,
         false,
         {"not_played", "not_played", "not_played"},
         {"not_played_star", "not_played", "not_played_star", "not_played", "not_played_star"}},
        {3,
         false,
         {"played", "played", "not_played"},
         {"played", "played", "played", "not_played", "not_played_star"}},
        {3,
         true,
         {"played", "appear_before", "not_played"},
         {"played", "played", "appear_star", "not_played", "not_played_star"}},
        {4,
         true,
         {"played", "played", "not_played"},
         {"played", "played", "played", "appear", "not_played_star"}},
        {5,
         true,
         {"played", "played", "appear_before"},
         {"played", "played", "played", "played", "appear_star"}},
    };
    DailyChallengeCalendarLayer* screen = calendar();
    auto* panel = dynamic_cast<DailyChallengeDayNode*>(var(screen, "m_pDay"));
    ASSERT_NE(panel, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE("cleared " + std::to_string(c.cleared) + (c.animate ? " animated" : ""));
        // The same rule as clearLevels(): -1 cleared is stored as 0, a day never started.
        store()->getDailyChallengeData()->setLevel("20260120", c.cleared + 1);
        // One panel serves all the cases, so each update must also replace the marks that the case
        // before has left.
        panel->update(date(2026, 1, 20), c.animate);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->getStar(i)->lastAnimation(), c.stars[i]) << "star " << i;
        }
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(panel->getLevelMark(i)->lastAnimation(), c.levels[i]) << "level " << i;
        }
    }
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(panel->helper().GetVar("m_pDate0"))->text(),
              "January 20");
}

// The coin flights asked of the cash counter.
class CoinFlights : public OrvEventListener {
public:
    // Listening begins with construction, so the object has to exist before the screen that pays
    // the reward is opened.
    CoinFlights() {
        // Counts events, not coins: one flight adds one, however many coins it carries.
        ListenOnEvent(UIDataChangeEvent::UI_FLY_CASH, [this](const OrvEvent&) { ++count; });
    }
    int count = 0;
};

TEST_F(DailyChallengeScreensTest, TodaysClearedLevelPaysAndGoesOnToTheNextLevel) {
    gameCtrl()->startDCPuzzle();
    ASSERT_NE(dailyPuzzle(), nullptr);
    store()->getDailyChallengeData()->setLevel("20260120", 2);  // as clearing level 1 does
    CoinFlights flights;
    auto* screen =
        dynamic_cast<DCLevelClearLayer*>(opened(ViewManager::GetInstance()->showDCLevelClear()));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isRewardShown());
    EXPECT_TRUE(shown(screen, "m_pRewardNode"));
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(var(screen, "m_pRewardCash"))->text(), "+10");
    // The player began with no cash, so the 10 was paid when the screen opened, before any key was
    // pressed.
    EXPECT_EQ(user()->getCash(), 10);
    EXPECT_EQ(flights.count, 1);
    // The second press must do no harm: the puzzle is at level 2, not 3, and the reward is not
    // paid again.
    key(eg::KEY_ENTER);
    key(eg::KEY_ENTER);
    ASSERT_NE(dailyPuzzle(), nullptr);
    EXPECT_EQ(dailyPuzzle()->getDayLevel(), 2);
    EXPECT_EQ(user()->getCash(), 10);
}

TEST_F(DailyChallengeScreensTest, AMissedDayPlayedLaterPaysNothingAndBackOpensItsCalendar) {
    // The day is marked as bought before it is started, as for a missed day that the player has
    // paid for. Its cleared level then brings neither reward nor coin flight.
    store()->getDailyChallengeData()->setBuy("20260110");
    gameCtrl()->startDCPuzzle(date(2026, 1, 10));
    store()->getDailyChallengeData()->setLevel("20260110", 2);
    CoinFlights flights;
    auto* screen =
        dynamic_cast<DCLevelClearLayer*>(opened(ViewManager::GetInstance()->showDCLevelClear()));
    EXPECT_FALSE(screen->isRewardShown());
    EXPECT_FALSE(shown(screen, "m_pRewardNode"));
    EXPECT_EQ(user()->getCash(), 0);
    EXPECT_EQ(flights.count, 0);
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(topFile(), kCalendar);
    // The calendar returns to the day that was played, the 10th, and not to today.
    EXPECT_EQ(
        selectedKey(dynamic_cast<DailyChallengeCalendarLayer*>(CCBDialogManager::GetTopDialog())),
        "20260110");
}

TEST_F(DailyChallengeScreensTest, AfterTheFifthLevelEnterOpensTheCalendarOnTheDay) {
    gameCtrl()->startDCPuzzle();
    // Stands for a fifth level just cleared: the level to play next is 6, one past the last, while
    // the level being played is still 5 and decides the reward.
    store()->getDailyChallengeData()->setLevel("20260120", 6);
    user()->setPlayingLevel(5);
    opened(ViewManager::GetInstance()->showDCAllClear());
    EXPECT_EQ(user()->getCash(), 30) << "level 5's reward";
    key(eg::KEY_ENTER);
    frames(6);
    EXPECT_EQ(topFile(), kCalendar);
    EXPECT_EQ(
        playButton(dynamic_cast<DailyChallengeCalendarLayer*>(CCBDialogManager::GetTopDialog())),
        "m_pSolvedNode");
}

TEST_F(DailyChallengeScreensTest, TheInvitationComesOnTheSecondNextLevelOfTheDayOnly) {
    EventLog events({GameEvent::GE_DC_START_LAYER});
    // Plays a level, moves on and returns the file of the dialog then on top, or an empty text
    // when none is open.
    auto nextLevel = [this](int level) {
        playLevel(level, level + 1, 0);
        user()->setPlayingLevel(level);
        gameCtrl()->nextLevel();
        frames(6);
        return topFile();
    };
    EXPECT_EQ(nextLevel(20), "") << "the first move on";
    // Moving on from 24 leads to 25, where the rate prompt comes up. This move is left out of the
    // count, so the one from 21 is the second and brings the invitation.
    EXPECT_NE(nextLevel(24), "ccbs/challenge_start_layer.ccbi")
        << "the rate level (25) does not count";
    CCBDialogManager::PopAndRemoveAllDialog();  // the rate prompt that belongs to it
    frames(4);
    EXPECT_EQ(nextLevel(21), "ccbs/challenge_start_layer.ccbi");
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(events.count(GameEvent::GE_DC_START_LAYER), 1) << "the choice is reported";
    EXPECT_EQ(nextLevel(22), "") << "once a day";

    // A new day starts the count again: the first move brings nothing and the second one the
    // invitation, though levels were already played the day before.
    setToday(2026, 1, 21);
    EXPECT_EQ(nextLevel(30), "");
    EXPECT_EQ(nextLevel(31), "ccbs/challenge_start_layer.ccbi");
    key(eg::KEY_ENTER);
    ASSERT_NE(dailyPuzzle(), nullptr);
    EXPECT_EQ(dailyPuzzle()->getDate(), "20260121");

    // The reset has to come before the day is marked as started, or it would wipe the mark. The
    // second move of this day would bring the invitation if the challenge had not been started
    // already.
    store()->getDailyChallengeData()->reset();
    setToday(2026, 1, 22);
    clearLevels("20260122", 0);
    nextLevel(40);
    EXPECT_EQ(nextLevel(41), "") << "today already started";
}

TEST_F(DailyChallengeScreensTest, TheUnlockingLevelAnnouncesTheChallengeOnce) {
    // Level 9 is still below the unlocking level, so nothing is announced. Level 10 brings the
    // announcement, and the flag checked below keeps it from coming again.
    playLevel(9, 10, 0);
    EXPECT_EQ(topFile(), "");
    playLevel(10, 10, 0);
    frames(6);
    EXPECT_EQ(topFile(), "ccbs/challenge_feature_layer.ccbi");
    EXPECT_TRUE(store()->getDailyChallengeData()->isNewFeatureShowed());
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(topFile(), "");
    playLevel(10, 10, 0);
    frames(6);
    EXPECT_EQ(topFile(), "") << "never twice";

    // Taking the flag back makes the announcement come once more, this time to be accepted: Enter
    // starts the daily puzzle and leaves no dialog open.
    store()->getDailyChallengeData()->setNewFeatureShowed(false);
    playLevel(10, 10, 0);
    frames(6);
    key(eg::KEY_ENTER);
    ASSERT_NE(dailyPuzzle(), nullptr);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
}

TEST_F(DailyChallengeScreensTest, ADayWithAllFiveLevelsClearedOpensItsCalendarInstead) {
    clearLevels("20260112", 5);
    gameCtrl()->startDCPuzzle(date(2026, 1, 12));
    frames(6);
    EXPECT_EQ(topFile(), kCalendar);
    EXPECT_EQ(
        selectedKey(dynamic_cast<DailyChallengeCalendarLayer*>(CCBDialogManager::GetTopDialog())),
        "20260112");
    // This relies on SetUp() having hidden the puzzle; a screen left by an earlier test would
    // otherwise still be shown here.
    EXPECT_FALSE(ViewManager::GetInstance()->isGameShown());
}

TEST_F(DailyChallengeScreensTest, AnEmptyOrBrokenDailyTableStartsNothingAndSaysSo) {
    // Both texts begin with a line of types, a line of names and two lines of dashes, with the
    // rows after them. The first ends there; the second has two rows but no words to build a
    // puzzle from.
    const std::string tables[] = {
        // no rows
        "int\tdescription\tstring\nid\ttray\twords\n-\t-\t-\n-\t-\t-\n",
        // rows without the words column
        "int\tint\nid\ttray\n-\t-\n-\t-\n1\t2\n2\t3\n",
    };
    for (const std::string& text : tables) {
        SCOPED_TRACE(text);
        // The shipped tables, but this text for the daily puzzles.
        CTableSystem* registry = Singleton<CTableSystem>::GetInstancePtr();
        // Destroying the registry drops all tables, so the others are loaded again from their
        // files and just the daily one is taken from the text.
        registry->Destroy();
        registry->Initial(TableManager::TABLE_COUNT, TableManager::MAX_SUB_TABLES);
        for (const TableManager::TablePath& entry : TableManager::s_allTablePath) {
            if (entry.id == TableManager::DAILY_CHALLENGE_LEVEL) {
                ASSERT_TRUE(registry->LoadTableFromMemory(entry.id, entry.path, text.data(),
                                                          static_cast<int>(text.size())));
            } else {
                ASSERT_TRUE(registry->InitFile(entry.id, entry.path)) << entry.path;
            }
        }
        gameCtrl()->startDCPuzzle();
        EXPECT_EQ(tipText(), "The daily challenge could not be loaded. Please try again later.");
        EXPECT_FALSE(ViewManager::GetInstance()->isGameShown());
        // 0 means never started. Had the failed start been recorded, the level would be 1 and the
        // day would count as begun.
        EXPECT_EQ(store()->getDailyChallengeData()->getLevel("20260120"), 0)
            << "the day is not counted as started";
        // Both rounds expect the same tip, so time passes in between to keep the first tip from
        // answering for the second.
        frames(30);
    }
    // The registry is a singleton that outlives this test, so the shipped tables must be put back
    // for the tests that follow.
    TableManager::getInstance()->reload();
    gameCtrl()->startDCPuzzle();
    EXPECT_NE(dailyPuzzle(), nullptr) << "the shipped table serves the day again";
}

}  // namespace
