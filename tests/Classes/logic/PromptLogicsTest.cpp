// The logics that interrupt the player between puzzles — daily bonus, rating, donation and the
// automatic guide — over the shipped tables, with the game's clock fixed and the prompts
// opening through the real pop-up queue.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/QXClock.h"
#include "base/TimeHelper.h"
#include "engine/input/KeyCode.h"
#include "game/RunningPuzzle.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "logic/DailyBonusLogic.h"
#include "logic/DonateLogic.h"
#include "logic/GuideLogic.h"
#include "logic/LogicManager.h"
#include "logic/RateLogic.h"
#include "store/DailyChallengeData.h"
#include "store/GuideData.h"
#include "support/BridgeTestSupport.h"
#include "support/FixedClock.h"
#include "support/PromptsSeen.h"
#include "support/PuzzleTestSupport.h"
#include "support/ScreenFixture.h"
#include "table/GameConfig.h"
#include "view/ccb_layers/GuideLayer.h"

namespace {

using puzzletest::EventLog;
using screentest::ScreenTest;

// A whole day in seconds; histories are set back and the clock moved forward by multiples of it,
// so the time of day stays at ten in the morning.
constexpr int kDay = 24 * 3600;

// Each case first writes the player's history into the stored records, then starts a level or
// calls a logic directly, and reads the result from the dialog on top, the pop-up queue and the
// records. The logics come from the running game, not from the fixture, so what they remember has
// to be cleared between cases.
class PromptLogicsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        int now = 0;
        // A local time in the middle of the morning keeps "earlier today" and "yesterday" far from
        // midnight. The ASSERT ends the set-up if the text can't be parsed, since every later time
        // is counted from this one.
        ASSERT_TRUE(QXClock::parseLocalTime("2026-03-10T10:00", now));
        clock_ = std::make_unique<testsupport::FixedClock>(now);
        // Clears the marks of prompts already shown; without it a guide opened by an earlier case
        // would count as seen here.
        testsupport::forgetPromptsSeen();
    }
    void TearDown() override {
        // The base tear-down runs while the clock is still fixed, and the clock is released last,
        // in the reverse order of SetUp.
        ScreenTest::TearDown();
        clock_.reset();
    }

    static std::shared_ptr<LogicManager> logics() {
        return GameRuntime::GetInstance()->getLogicManager();
    }
    static std::shared_ptr<DailyBonusLogic> bonus() { return logics()->getDailyBonusLogic(); }
    static int now() { return QXGetCurrentSeconds(); }
    static ViewManager* views() { return ViewManager::GetInstance(); }

    // The first launch `firstDaysAgo` days ago and the last bonus `bonusDaysAgo` days ago
    // (negative: never).
    static void history(int firstDaysAgo, int bonusDaysAgo) {
        // The record goes out to JSON and back in, so the two times change while the other fields
        // it writes out return as they were.
        Json::Value extra = store()->getExtraData()->toJSON();
        extra["firstAccessTime"] = now() - firstDaysAgo * kDay;
        // A stored 0 means never. With bonusDaysAgo 0 the last bonus is this very second, which
        // counts as today's; with 1 it is 86400 seconds back, at ten yesterday.
        extra["lastDailyBonusTime"] = bonusDaysAgo < 0 ? 0 : now() - bonusDaysAgo * kDay;
        store()->getExtraData()->parse(extra);
    }
    // A player on `level` (stored, no puzzle started) with `cash`.
    static void standOn(int level, int cash) {
        // The same round trip as in history: level and cash are replaced and no level start is
        // involved, so the caller decides when a prompt is checked.
        Json::Value value = user()->toJSON();
        value["level"] = level;
        value["cash"] = cash;
        user()->parse(value);
    }

    // Created once the base set-up is done and released by hand in TearDown, so the time stays
    // fixed for the whole case.
    std::unique_ptr<testsupport::FixedClock> clock_;
};

// On the day of the first launch the level decides: exactly the configured level makes the bonus
// due, and one level further no longer does. From the second day on, what counts is whether the
// last bonus fell on an earlier day. The first row stands on level 1, so the configured level must
// be a different one.
TEST_F(PromptLogicsTest, TheDailyBonusIsDueAtTheFirstCheckOfEachNewCalendarDay) {
    const int firstDayLevel = GameConfig::getInstacne()->getInt("firstDayDailyBonusLevel");
    const struct {
        const char* what;
        int firstDaysAgo;
        int bonusDaysAgo;
        int level;
        bool due;
    } cases[] = {
        {"a new player's first day", 0, -1, 1, false},
        {"the first day, standing on the first-day level", 0, -1, firstDayLevel, true},
        {"the first day, past the first-day level", 0, -1, firstDayLevel + 1, false},
        {"the second day, never a bonus", 1, -1, 1, true},
        {"a bonus yesterday", 5, 1, 7, true},
        {"a bonus earlier today", 5, 0, 7, false},
        {"the first-day level after today's bonus", 0, 0, firstDayLevel, false},
    };
    for (const auto& c : cases) {
        // Each row overwrites both times, the level and the cash, so no row depends on the one
        // before it.
        history(c.firstDaysAgo, c.bonusDaysAgo);
        standOn(c.level, 0);
        EXPECT_EQ(bonus()->isDue(now()), c.due) << c.what;
    }
}

TEST_F(PromptLogicsTest, ADueBonusIsQueuedOnceADayAndClaimingPaysTodaysAmountOnce) {
    // A first launch three days ago keeps both passes of the loop out of the first-day rule, so
    // the level doesn't matter.
    history(3, -1);
    const int cash = 1000;  // a player who never bought: ratio from the type's range
    standOn(4, cash);
    const int base = GameConfig::getInstacne()->getInt("dailyBonus");
    for (int day = 0; day < 2; ++day) {
        // A new log for each pass, so the expected single entry means one payment per day and not
        // one in total.
        EventLog events({GameEvent::GE_DAILY_REWARD});
        bonus()->check();
        bonus()->check();  // the same day: nothing more
        EXPECT_EQ(topFile(), "ccbs/daily_bonus_layer.ccbi") << "day " << day;
        EXPECT_EQ(CCBDialogManager::GetStackSize(), 1) << "queued once";
        // The day is stored when the bonus is queued, before any claim. That is why the second
        // check adds nothing, and why a player who closes the dialog unclaimed isn't asked again
        // that day.
        EXPECT_EQ(store()->getExtraData()->getLastDailyBonusTime(), now());
        // Read before claiming, because this is the amount the player is offered and the payment
        // is compared with it. It must lie between the base and twice the base.
        const int reward = bonus()->getTodayReward();
        EXPECT_GE(reward, base) << "the cash-rich non-buyer's ratio is at least 1";
        EXPECT_LE(reward, base * 2);
        const int before = user()->getCash();
        bonus()->claim();
        // The second claim stands for a repeated press: the cash must not rise again and no second
        // event may be sent.
        bonus()->claim();
        EXPECT_EQ(user()->getCash(), before + reward) << "paid once";
        ASSERT_EQ(events.entries.size(), 1u);
        EXPECT_EQ(events.entries[0].ints, std::vector<int>{reward});
        // Empties the dialog stack and lets two frames pass, so that the next day's stack size of
        // 1 counts that day's bonus alone.
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(2);
        // On the next pass the time stored above lies on the day before, so the bonus is due again
        // without rewriting the history.
        QXClock::advance(kDay);
    }
}

TEST_F(PromptLogicsTest, TheBonusIsCheckedWheneverThePuzzleScreenShows) {
    // First launched yesterday and never given a bonus, so one is due at the first level start.
    history(1, -1);
    playLevel(2, 4, 0);
    EXPECT_EQ(topFile(), "ccbs/daily_bonus_layer.ccbi");
    CCBDialogManager::PopAndRemoveAllDialog();
    // The screen shows a second time on the same day. The first showing already stored the bonus
    // time, so this start opens nothing.
    gameCtrl()->startPuzzle(2);
    EXPECT_EQ(topFile(), "") << "today's is given";
}

// Three conditions must hold together: the level being played is the player's newest, it is in the
// configured list, and the player hasn't rated. Each later row breaks one of them. The third row
// relies on the level after the first listed one not being listed too.
TEST_F(PromptLogicsTest, TheRateInvitationComesOnTheNewestRegularRateLevelUntilThePlayerRated) {
    const std::vector<int> rateLevels = GameConfig::getInstacne()->getIntVec("rateLevel");
    ASSERT_FALSE(rateLevels.empty());
    const int rateLevel = rateLevels.front();
    const struct {
        const char* what;
        bool rated;
        int playing;
        int level;
        bool due;
    } cases[] = {
        {"the newest level is a rate level", false, rateLevel, rateLevel, true},
        {"a replay of a rate level", false, rateLevel, rateLevel + 1, false},
        {"a level that is not listed", false, rateLevel + 1, rateLevel + 1, false},
        {"a player who rated", true, rateLevel, rateLevel, false},
    };
    // Today's bonus counts as given; otherwise the bonus would open at the level start and be the
    // top dialog in place of the invitation.
    history(0, 0);
    for (const auto& c : cases) {
        Json::Value value = user()->toJSON();
        value["isRated"] = c.rated;
        user()->parse(value);
        playLevel(c.playing, c.level, 0);
        // Asking doesn't use the invitation up: the call after it must give the same answer, and
        // returns whether it really showed the dialog.
        EXPECT_EQ(logics()->getRateLogic()->isNeedToShowRate(), c.due) << c.what;
        EXPECT_EQ(logics()->getRateLogic()->showRateIfNeeded(), c.due) << c.what;
        EXPECT_EQ(topFile(), c.due ? "ccbs/rate_nocash_layer.ccbi" : "") << c.what;
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(2);
    }
}

// Rating has three separate effects: the flag is set at once, the reward dialog follows after a
// delay, and the cash arrives with collect().
TEST_F(PromptLogicsTest, RatingTheFirstTimeOffersTheRewardASecondLaterAndCollectingPaysIt) {
    bridgetest::UrlRecordingHost host;
    // Declared after the host it points to, so it is destroyed first and never outlasts it.
    bridgetest::HostInstalled installed(&host);
    history(0, 0);
    playLevel(2, 4, 0);
    // The reward waits on the views' root, as under the game scene.
    eg::Node* savedRoot = views()->getRootNode();
    // The saved root is put back further down. The checks in between are all EXPECTs, which carry
    // on after a failure, so the restoring call is reached even then.
    views()->SetRootNode(root);
    EventLog events({GameEvent::GE_RATE_REWARD});
    std::shared_ptr<RateLogic> rate = logics()->getRateLogic();
    rate->rate();
    EXPECT_TRUE(user()->isRated());
    frames(4);  // half a second
    EXPECT_EQ(topFile(), "");
    // With four frames to half a second, these six bring the total to ten, or 1.25 seconds, just
    // past the one-second delay.
    frames(6);
    EXPECT_EQ(topFile(), "ccbs/rate_reward_layer.ccbi");
    CCBDialogManager::PopAndRemoveAllDialog();
    rate->rate();
    // Twelve frames are 1.5 seconds, longer than the delay, so a second reward dialog would have
    // had time to open.
    frames(12);
    EXPECT_EQ(topFile(), "") << "rating again offers nothing";
    views()->SetRootNode(savedRoot);
    const int before = user()->getCash();
    // The payment comes from this call and doesn't need the dialog, which was closed above.
    rate->collect();
    EXPECT_EQ(user()->getCash(), before + rate->getRewardCash());
    ASSERT_EQ(events.entries.size(), 1u);
    EXPECT_EQ(events.entries[0].ints, std::vector<int>{rate->getRewardCash()});
}

TEST_F(PromptLogicsTest, TheDonationInvitationComesOncePerListedLevelAndNeverAfterADonation) {
    const std::vector<int> levels = GameConfig::getInstacne()->getIntVec("donateLevel");
    ASSERT_FALSE(levels.empty());
    const int level = levels.front();
    // As today's bonus is already given, it can't take the place of the donation prompt at the
    // level starts below.
    history(0, 0);
    std::shared_ptr<ExtraData> extra = store()->getExtraData();
    // The player's own level is well past the one being played. The donation prompt goes by the
    // level that starts, so replays count too, unlike with the rate invitation.
    playLevel(level - 1, level + 5, 0);
    EXPECT_TRUE(extra->getShowedDonateLevels().empty()) << "not a listed level";
    playLevel(level, level + 5, 0);
    EXPECT_TRUE(extra->isShowedDonateLevel(level)) << "asked when the listed level starts";
    CCBDialogManager::PopAndRemoveAllDialog();
    EXPECT_EQ(extra->getShowedDonateLevels().size(), 1u);
    // The same level again: the list of levels asked about must stay at one entry and not gain a
    // duplicate.
    playLevel(level, level + 5, 0);
    EXPECT_EQ(extra->getShowedDonateLevels().size(), 1u) << "once per level";
    CCBDialogManager::PopAndRemoveAllDialog();
    // The check after a donation needs a listed level that hasn't been asked about yet; with a
    // single listed level it doesn't run.
    if (levels.size() > 1) {
        // Marks the player as donated without going through a purchase, after which a new listed
        // level must not even be recorded as asked.
        logics()->getDonateLogic()->buySucc();
        EXPECT_TRUE(user()->isDonated());
        playLevel(levels[1], levels[1] + 5, 0);
        EXPECT_FALSE(extra->isShowedDonateLevel(levels[1])) << "never after a donation";
    }
}

TEST_F(PromptLogicsTest, EveryGuideTypeOpensByItselfOnceAtItsLevelAndHelpButtonsMarkNothing) {
    history(0, 0);
    std::shared_ptr<GuideLogic> guides = logics()->getGuideLogic();
    std::shared_ptr<GuideData> shown = store()->getGuideData();
    int regularTypes = 0;
    // The key is the level at which a guide opens and the value is its type. Walking the table
    // itself means a newly added guide is covered without touching this case.
    for (const auto& [key, type] : guides->getLevelTypes()) {
        if (key <= 0) {
            continue;  // daily levels and help-only pages
        }
        ++regularTypes;
        playLevel(key, key, 0);
        // The cast gives null when the top dialog is something else or there is none, and the
        // ASSERT then stops the case before the pointer is used.
        auto* guide = dynamic_cast<GuideLayer*>(CCBDialogManager::GetTopDialog());
        ASSERT_NE(guide, nullptr) << type;
        EXPECT_TRUE(shown->isShowedGuideType(type)) << type;
        EXPECT_EQ(views()->getCurrentPopLayer(), "guide") << "through the queue";
        EXPECT_EQ(guide->getCurrentPage(), 0);
        // Compared both ways: a guide with one page shows the confirm button at once, and one with
        // several pages must still hide it on page 0.
        EXPECT_TRUE(guide->confirmNode()->isVisible() == (guide->getPageCount() == 1))
            << "an automatic guide offers the confirm button on its last page";
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(2);
        playLevel(key, key + 1, 0);
        EXPECT_EQ(topFile(), "") << type << " opens once per player";
        // The marks are cleared so that a mark found below could only come from showType. Today's
        // bonus is written again afterwards to keep it out of the next pass.
        testsupport::forgetPromptsSeen();
        history(0, 0);
        guides->showType(type, false);
        EXPECT_EQ(topFile(), "ccbs/guide_layer.ccbi") << "the help button opens it";
        EXPECT_FALSE(shown->isShowedGuideType(type)) << "and marks nothing";
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(2);
    }
    // A table with no positive keys would skip the whole loop and pass without having checked
    // anything.
    EXPECT_GT(regularTypes, 0);
}

TEST_F(PromptLogicsTest, ADailyChallengeGuideOpensWhenItsDayLevelStartsOncePerPlayer) {
    history(0, 0);
    std::string dailyType;
    for (const auto& [key, type] : logics()->getGuideLogic()->getLevelTypes()) {
        // Keeps the type stored under key -1 and passes over every other entry; if there is none,
        // the string stays empty and the next check stops the case.
        dailyType = key == -1 ? type : dailyType;
    }
    ASSERT_FALSE(dailyType.empty()) << "the table has a guide for the first day level";
    // The challenge starts from its first day level, the one whose guide was looked up above. The
    // same call at the end leaves no progress to later cases.
    store()->getDailyChallengeData()->reset();
    standOn(20, 0);
    gameCtrl()->startDCPuzzle();
    // The null test comes first, so getType() isn't called when no puzzle was started.
    ASSERT_TRUE(gameCtrl()->getRunningPuzzle() != nullptr &&
                gameCtrl()->getRunningPuzzle()->getType() == 1)
        << "a daily challenge is in play";
    EXPECT_EQ(topFile(), "ccbs/guide_layer.ccbi");
    EXPECT_TRUE(store()->getGuideData()->isShowedGuideType(dailyType));
    CCBDialogManager::PopAndRemoveAllDialog();
    frames(2);
    // The guide's type was marked by the first start, so starting the challenge again opens
    // nothing.
    gameCtrl()->startDCPuzzle();
    EXPECT_EQ(topFile(), "") << "once per player";
    EXPECT_FALSE(logics()->getRateLogic()->isNeedToShowRate()) << "never on a daily challenge";
    store()->getDailyChallengeData()->reset();
}

TEST_F(PromptLogicsTest, TwoPromptsDueTogetherOpenOneAfterTheOther) {
    // A new day and the level of a guide: the bonus first, the guide once the bonus is gone.
    int guideLevel = 0;
    for (const auto& [key, type] : logics()->getGuideLogic()->getLevelTypes()) {
        // Ends with the last positive key in the table's order; any level with a guide will do
        // here.
        guideLevel = key > 0 ? key : guideLevel;
    }
    ASSERT_GT(guideLevel, 0);
    // The last bonus was yesterday and the first launch the day before that, so the bonus is due
    // whatever the level is.
    history(2, 1);
    playLevel(guideLevel, guideLevel, 0);
    EXPECT_EQ(topFile(), "ccbs/daily_bonus_layer.ccbi");
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1) << "never stacked";
    // The queue counts prompts still waiting and not the open one: 1 while the bonus is up, 0 once
    // the guide has taken its place.
    EXPECT_EQ(views()->getPopQueueSize(), 1u) << "the guide waits";
    // The bonus dialog gets half a second to open before the key is pressed, and the guide the
    // same time to follow.
    frames(4);
    key(eg::KEY_ENTER);  // claims
    frames(4);
    EXPECT_EQ(topFile(), "ccbs/guide_layer.ccbi");
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1);
    EXPECT_EQ(views()->getPopQueueSize(), 0u);
}

TEST_F(PromptLogicsTest, TheRateInvitationWaitsBehindTheBonusWhenTheRateLevelStartsOnANewDay) {
    const int rateLevel = GameConfig::getInstacne()->getIntVec("rateLevel").front();
    history(2, 1);
    // Starting the level just below the rate level means nextLevel() arrives on it by the game's
    // own path, as the player's newest level.
    playLevel(rateLevel - 1, rateLevel, 0);
    CCBDialogManager::PopAndRemoveAllDialog();  // the bonus of the day, met at the first start
    frames(2);
    // The clock stays where it is. Moving the last bonus back to yesterday makes a new one due,
    // just as a change of day would.
    history(2, 1);            // and another day begins
    gameCtrl()->nextLevel();  // the rate level starts
    EXPECT_EQ(topFile(), "ccbs/daily_bonus_layer.ccbi");
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1);
    frames(4);
    // Enter closes the bonus, which frees the queue to open the invitation.
    key(eg::KEY_ENTER);
    frames(4);
    EXPECT_EQ(topFile(), "ccbs/rate_nocash_layer.ccbi");
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1);
}

TEST_F(PromptLogicsTest, TheChallengeAnnouncementWaitsBehindTheBonusOfANewDay) {
    const int unlockLevel = GameConfig::getInstacne()->getInt("dailyChallengeUnlockLevel");
    // The announcement is owed again, so it and the bonus both fall due at the same level start.
    store()->getDailyChallengeData()->setNewFeatureShowed(false);
    history(2, 1);
    playLevel(unlockLevel, unlockLevel, 0);
    EXPECT_EQ(topFile(), "ccbs/daily_bonus_layer.ccbi");
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1) << "never stacked";
    frames(4);
    key(eg::KEY_ENTER);  // claims
    frames(4);
    EXPECT_EQ(topFile(), "ccbs/challenge_feature_layer.ccbi");
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1);
    // Having been shown from the queue, the announcement is marked as seen, so waiting behind the
    // bonus didn't lose it.
    EXPECT_TRUE(store()->getDailyChallengeData()->isNewFeatureShowed());
    store()->getDailyChallengeData()->reset();
}

}  // namespace
