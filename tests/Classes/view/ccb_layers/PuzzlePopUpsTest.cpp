// The pop-ups over a running puzzle — the pause menus, the settings, the extra-word jar — and
// the transition curtain, driven through taps and keys.
#include <gtest/gtest.h>

#include "base/ViewFlyChangeEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/ImageNode.h"
#include "logic/ExtraWordLogic.h"
#include "logic/LogicManager.h"
#include "support/PuzzleTestSupport.h"
#include "support/ScreenFixture.h"
#include "view/ccb_layers/ExtraWordLayer.h"
#include "view/ccb_layers/PauseLayer.h"
#include "view/ccb_layers/SettingLayer.h"

namespace {

using puzzletest::EventLog;
using screentest::ScreenTest;
using Lines = std::vector<std::string>;

// Opens each pop-up over level 3 in play, so that leaving, resuming and paying out act on a real
// puzzle.
class PuzzlePopUpsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        playLevel(3, 3, 50);
    }
    static ViewManager* views() { return ViewManager::GetInstance(); }
};

TEST_F(PuzzlePopUpsTest, ThePauseMenuClosesBackToThePuzzleByButtonEscapeOrEnter) {
    for (const char* how : {"continue", "close", "escape", "enter"}) {
        // A new log in each round, so the count of zero is about this way of closing.
        EventLog events({GameEvent::GE_GAME_END});
        CCBDialog* pause = opened(views()->showPause());
        ASSERT_NE(dynamic_cast<PauseLayer*>(pause), nullptr);
        if (std::string(how) == "escape") {
            key(eg::KEY_ESCAPE);
        } else if (std::string(how) == "enter") {
            key(eg::KEY_ENTER);
        } else {
            // The name in the list doubles as the button's name in the dialog file.
            tap(find(pause, how));
        }
        EXPECT_EQ(CCBDialogManager::GetStackSize(), 0) << how;
        EXPECT_EQ(events.count(GameEvent::GE_GAME_END), 0) << how << ": the puzzle goes on";
        EXPECT_TRUE(views()->isGameShown()) << how;
        frames(4);
    }
    // One click for each of the four rounds, which means that the two keys click just as the
    // buttons do.
    EXPECT_EQ(clicks(), 4);
}

TEST_F(PuzzlePopUpsTest, HomeAndLevelsQuitThePuzzleForTheMainScreenAndTheLevelList) {
    for (const auto& [button, file] :
         {std::pair<const char*, const char*>{"home", "ccbs/main_layer.ccbi"},
          {"levels", "ccbs/level_list_layer.ccbi"}}) {
        // Started again in each round, because the button of the round before has quit the puzzle.
        playLevel(2, 5, 0);
        // Created after playLevel(), so the start of that level is not in the log.
        EventLog events({GameEvent::GE_GAME_END, GameEvent::GE_LEVEL_START});
        CCBDialog* pause = opened(views()->showPause());
        tap(find(pause, button));
        // A single entry rules out both a second end and a new level started on the way out.
        ASSERT_EQ(events.entries.size(), 1u) << button;
        EXPECT_EQ(events.entries[0].id, GameEvent::GE_GAME_END) << "the puzzle is quit";
        EXPECT_FALSE(views()->isGameShown());
        // One second for the pause menu to go and the next screen to open.
        frames(8);
        ASSERT_NE(CCBDialogManager::GetTopDialog(), nullptr) << button;
        EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(), file);
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(4);
    }
}

TEST_F(PuzzlePopUpsTest, TheDailyPauseFileCarriesItsOwnButtons) {
    CCBDialog* pause = opened(views()->showDCPause());
    EXPECT_NE(find(pause, "calendar"), nullptr);
    // The daily layout has the calendar where the other pause menu offers the levels, so that name
    // must find nothing.
    EXPECT_EQ(find(pause, "levels"), nullptr);
    tap(find(pause, "calendar"));
    frames(8);
    ASSERT_NE(CCBDialogManager::GetTopDialog(), nullptr);
    EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(),
              "ccbs/challenge_calendar_layer.ccbi");
    CCBDialogManager::PopAndRemoveAllDialog();
    frames(4);
    // The calendar button has closed the first pause dialog, so the help button needs a newly
    // opened one.
    pause = opened(views()->showDCPause());
    tap(find(pause, "help"));
    EXPECT_EQ(topFile(), "ccbs/guide_layer.ccbi") << "the daily challenge's guide";
}

TEST_F(PuzzlePopUpsTest, SettingsFromThePauseMenuFlipTheSwitchesAtOnceAndCloseWithEscape) {
    tap(find(opened(views()->showPause()), "settings"));
    frames(6);
    auto* settings = dynamic_cast<SettingLayer*>(CCBDialogManager::GetTopDialog());
    ASSERT_NE(settings, nullptr);
    std::shared_ptr<SettingData> record = store()->getSettingData();
    ASSERT_TRUE(record->isMusic());
    EXPECT_TRUE(find(settings, "music") != nullptr);
    // Unlike a bare visibility check, this also asks whether the member exists, so a missing node
    // reads as not shown.
    auto shown = [&](const char* member) {
        return settings->helper().TryGetVar(member) != nullptr &&
               settings->helper().TryGetVar(member)->isVisible();
    };
    EXPECT_TRUE(shown("m_pMusicOn"));
    EXPECT_FALSE(shown("m_pMusicOff"));
    tap(find(settings, "music"));
    EXPECT_FALSE(record->isMusic());
    EXPECT_FALSE(shown("m_pMusicOn"));
    EXPECT_TRUE(shown("m_pMusicOff"));
    tap(find(settings, "notification"));
    EXPECT_FALSE(record->isNotification());
    EXPECT_TRUE(shown("m_pNotificationOff"));
    // The sound switch was not tapped and must still be on: a tap changes its own row alone.
    EXPECT_TRUE(shown("m_pSoundOn"));
    key(eg::KEY_ESCAPE);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
}

TEST_F(PuzzlePopUpsTest, RatingFromTheSettingsReportsWhereItCameFrom) {
    std::vector<std::string> from;
    struct Listener : OrvEventListener {
    } listener;
    listener.ListenOnEvent(GameEvent::GE_RATE, [&](const OrvEvent& event) {
        from.push_back(dynamic_cast<const ParamGameEvent&>(event).strMap.at("from"));
    });
    tap(find(opened(views()->showSetting()), "rate"));
    // The source is the settings here, whereas the rating invitation reports itself as "rate".
    EXPECT_EQ(from, Lines{"setting"});
    EXPECT_TRUE(user()->isRated());
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
}

// Joins the running puzzle of the fixture with an int parameter, the number of extra words in the
// jar.
class ExtraWordLayerTest : public PuzzlePopUpsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExtraWordLayerTest, TheJarShowsItsFillAndOffersCollectExactlyWhenFull) {
    std::shared_ptr<ExtraWordLogic> jar =
        GameRuntime::GetInstance()->getLogicManager()->getExtraWordLogic();
    const int words = GetParam();
    // Set before the dialog opens, since the label and the bar are compared with it straight after
    // the opening.
    user()->setExtraWordCurNum(words);
    const int required = jar->getCurRequire();
    ASSERT_EQ(required, 5) << "stage 1 of the shipped table";
    auto* layer = dynamic_cast<ExtraWordLayer*>(opened(views()->showExtraWord()));
    ASSERT_NE(layer, nullptr);
    const bool full = words >= required;
    EXPECT_EQ(layer->progressInfo()->text(), std::to_string(words) + "/5");
    EXPECT_EQ(layer->rewardCash()->text(), std::to_string(jar->getCurRewardCash()));
    // 3 of 5 words scale the bar to 0.6; 7 of 5 would give 1.4 and are held at 1.
    EXPECT_FLOAT_EQ(layer->progressBar()->scaleX(), std::min(words / 5.0f, 1.0f));
    EXPECT_EQ(layer->collectNode()->isVisible(), full);
    // Exactly one of the two buttons is visible: collect from 5 words on, close below that.
    EXPECT_EQ(layer->closeNode()->isVisible(), !full);

    int flights = 0;
    struct Listener : OrvEventListener {
    } listener;
    listener.ListenOnEvent(UIDataChangeEvent::UI_FLY_CASH, [&](const OrvEvent&) { ++flights; });
    const int cash = user()->getCash();
    key(eg::KEY_ENTER);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0) << "Enter collects a full jar, else closes";
    EXPECT_EQ(user()->getCash(), full ? cash + 25 : cash);
    // Collecting takes the required 5 and keeps the surplus: 7 words leave 2, and 5 leave none.
    EXPECT_EQ(user()->getExtraWordCurNum(), full ? words - 5 : words);
    EXPECT_EQ(flights, full ? 1 : 0);
}

// An empty jar, a part-filled one, one filled exactly to the limit and one beyond it.
INSTANTIATE_TEST_SUITE_P(Fill, ExtraWordLayerTest, ::testing::Values(0, 3, 5, 7));

TEST_F(PuzzlePopUpsTest, TheJarsHelpOpensItsGuideOverItAndItsCloseButtonsClose) {
    CCBDialog* layer = opened(views()->showExtraWord());
    tap(find(layer, "help"));
    EXPECT_EQ(topFile(), "ccbs/guide_layer.ccbi");
    frames(6);
    // Esc closes the guide on top and must not go through to the jar below it.
    key(eg::KEY_ESCAPE);
    frames(6);
    EXPECT_EQ(topFile(), "ccbs/extra_word_layer.ccbi") << "the jar stays open under the guide";
    // The pointer from the first opening is still good, because the jar was never closed.
    tap(find(layer, "close_jar"));
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
}

TEST_F(PuzzlePopUpsTest, TheTransitionStartsTheNextLevelOnceWhateverTimelinesItRuns) {
    // Below the daily challenge's level: no invitation to it comes between the levels.
    playLevel(2, 9, 0);
    EventLog events({GameEvent::GE_NEXT_LEVEL});
    // Attached without the stack, so the new puzzle's clean-up leaves it in place.
    CCBDialog* curtain = CCBDialogManager::LoadFromFile("ccbs/transition_layer.ccbi", root);
    frames(8);
    // Opening the curtain asks for the next level by itself, which moves the player from level 2
    // to 3.
    EXPECT_EQ(events.count(GameEvent::GE_NEXT_LEVEL), 1);
    EXPECT_EQ(user()->getPlayingLevel(), 3);
    // Timelines that run later on the same curtain must not ask again; both the count and the
    // level are compared once more after them.
    curtain->PlayAnimation("cover");
    frames(8);
    curtain->PlayAnimation("Disappear");
    frames(3);
    EXPECT_EQ(events.count(GameEvent::GE_NEXT_LEVEL), 1);
    EXPECT_EQ(user()->getPlayingLevel(), 3);
    EXPECT_EQ(CCBDialogManager::FindCachedDialog("ccbs/transition_layer.ccbi"), nullptr)
        << "gone after Disappear";

    // The ordinary way through the views this time. The log has been running since the start, so
    // the expected count is 2, and the level goes from 3 to 4.
    views()->showTransition();
    frames(8);
    EXPECT_EQ(events.count(GameEvent::GE_NEXT_LEVEL), 2) << "each opening asks once";
    EXPECT_EQ(user()->getPlayingLevel(), 4);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
}

}  // namespace
