/*
 * Checks how many videos a player may watch in a day, how much each one pays, and that a reward is
 * paid once. The stored record keeps the time and the count of rewarded videos, and the count
 * holds only for the local day of that time. The logic itself keeps the drawn amount between
 * generateReward() and claim(), so the two are called in that order. Each case fixes the clock and
 * sets the record by hand before asking the logic.
 */
#include "logic/RewardedVideoLogic.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/QXClock.h"
#include "base/RandomHelper.h"
#include "logic/LogicManager.h"
#include "support/LogicTestSupport.h"

namespace {

using puzzletest::EventLog;

// Fixture configuration (tests/data/game/game_config.tsv): videos a day 3 from level 1 and 5
// from level 20, 2 for a buyer; rewards 25, 20, 15 (and 15 beyond) ± 5, times 1.5 for a buyer.
constexpr int kNow = 1'700'000'000;
// Setting the stored time back by this much puts it on the day before at the same hour.
constexpr int kDay = 24 * 60 * 60;

// The logic belongs to the running game and outlives each case, so an amount left unclaimed would
// still be there in the next one.
class RewardedVideoLogicTest : public logictest::LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        QXClock::setFixed(kNow);
    }
    void TearDown() override {
        // No reward is left waiting for the next case.
        if (logic()->hasPendingReward()) {
            // Claiming empties the pending amount. It comes before the clock is released and the
            // base is torn down, so the payment still lands in this case's records at the fixed
            // time.
            logic()->claim();
        }
        QXClock::clearFixed();
        LogicTest::TearDown();
    }

    static std::shared_ptr<RewardedVideoLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getRewardedVideoLogic();
    }

    // `count` videos already rewarded today.
    static void watchedToday(int count) {
        // Both fields are needed: with an older time the count would be taken as another day's and
        // start again from 0.
        extra()->setVideoRewardTime(kNow);
        extra()->setVideoRewardCount(count);
    }

    // Every value `getShowCash` gives over many draws.
    static std::set<int> drawnCash() {
        std::set<int> seen;
        // With eleven equally likely amounts, the chance that 400 draws miss a given one is
        // (10/11)^400, practically zero, so the set can be compared for equality and not just for
        // its bounds.
        for (int i = 0; i < 400; ++i) {
            seen.insert(logic()->getShowCash());
        }
        return seen;
    }

    // Both ends are included: range(20, 30) has eleven values.
    static std::set<int> range(int from, int to) {
        std::set<int> values;
        for (int v = from; v <= to; ++v) {
            values.insert(v);
        }
        return values;
    }
};

// Level 19 still takes the 3 of the step at level 1, level 20 takes 5, and 500 keeps 5 as no
// higher step exists. Level 0 lies below the first step and gets none.
TEST_F(RewardedVideoLogicTest, TheDailyCountComesFromTheHighestLevelStepAtOrBelowTheLevel) {
    const struct {
        int level;
        int count;
    } cases[] = {{0, 0}, {1, 3}, {19, 3}, {20, 5}, {500, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(logic()->getShowCountByLevel(c.level), c.count) << "level " << c.level;
    }
}

// A buyer's cap replaces the count for the level: 2 at level 20 instead of 5, and 2 at level 1
// instead of 3.
TEST_F(RewardedVideoLogicTest, APlayerMayWatchUpToTheDailyCountAndABuyerUpToTheBuyersCap) {
    const struct {
        int level;
        bool bought;
        int allowed;
    } cases[] = {
        {19, false, 3}, {20, false, 5}, {20, true, 2}, {1, true, 2}, {0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.bought ? ", bought" : ""));
        givePlayer(c.level, 0, c.bought);
        // The loop runs one step past the last permitted video, so the final pass checks the
        // refusal. At level 0 that is the only pass.
        for (int watched = 0; watched <= c.allowed; ++watched) {
            watchedToday(watched);
            EXPECT_EQ(logic()->canWatch(), watched < c.allowed) << watched << " watched";
        }
    }
}

TEST_F(RewardedVideoLogicTest, ANewLocalDayStartsTheCountAgain) {
    givePlayer(19, 0, false);
    extra()->setVideoRewardTime(kNow - kDay);
    // Three is the full count at level 19, so the player could watch nothing if yesterday's count
    // still held.
    extra()->setVideoRewardCount(3);
    // Asking for the count is what starts the new day: it also writes the current time to the
    // record, which the next line checks.
    EXPECT_EQ(logic()->getTodayWatchedCount(), 0);
    EXPECT_EQ(extra()->getVideoRewardTime(), kNow);
    EXPECT_TRUE(logic()->canWatch());
    // The same day keeps its count.
    watchedToday(2);
    QXClock::setFixed(kNow + 60);
    EXPECT_EQ(logic()->getTodayWatchedCount(), 2);
    // The count goes from 2 to 3 within the same day, without being reset first.
    logic()->addTodayWatchedCount();
    EXPECT_EQ(extra()->getVideoRewardCount(), 3);
}

TEST_F(RewardedVideoLogicTest, TheRewardIsDrawnAroundTheBaseOfTheVideosPlaceInTheDay) {
    // A fixed seed keeps the draws from changing between runs.
    srand48(22);
    // The bases are 25, 20 and 15, each plus or minus 5. For a buyer a draw of 21 gives 31.5 and
    // so 31, and 22 gives 33, so 32 can't occur; that is why the last set has gaps.
    const struct {
        int watched;
        bool bought;
        std::set<int> values;
    } cases[] = {
        {0, false, range(20, 30)},
        {1, false, range(15, 25)},
        {2, false, range(10, 20)},
        // Past the end of the list the last base holds.
        {3, false, range(10, 20)},
        // A buyer's reward is the draw times 1.5, truncated: 20 … 30 becomes 30 … 45.
        {0, true, {30, 31, 33, 34, 36, 37, 39, 40, 42, 43, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.watched) + " watched" + (c.bought ? ", bought" : ""));
        // Level 20 allows five videos, so the fourth, with three already watched, is still within
        // the day's count.
        givePlayer(20, 0, c.bought);
        watchedToday(c.watched);
        EXPECT_EQ(drawnCash(), c.values);
    }
}

TEST_F(RewardedVideoLogicTest, AClaimPaysTheDrawnRewardOnceAndCountsTheVideo) {
    givePlayer(20, 100, false);
    watchedToday(1);
    EventLog events({GameEvent::GE_VIDEO_REWARD});
    logic()->generateReward();
    ASSERT_TRUE(logic()->hasPendingReward());
    // Kept before the claim, which sets the pending amount back to 0. With one video watched the
    // base is 20, hence 15 to 25.
    const int reward = logic()->getPendingReward();
    EXPECT_GE(reward, 15);
    EXPECT_LE(reward, 25);

    logic()->claim();
    EXPECT_EQ(user()->getCash(), 100 + reward);
    EXPECT_EQ(extra()->getVideoRewardCount(), 2);
    ASSERT_EQ(events.entries.size(), 1u);
    // The event carries the amount paid and the count after this video, 2, not the count before
    // it.
    EXPECT_EQ(events.entries[0].ints, (std::vector<int>{reward, 2}));
    EXPECT_FALSE(logic()->hasPendingReward());
    EXPECT_EQ(logic()->getPendingReward(), 0);

    // The same video claimed again pays nothing and counts nothing.
    logic()->claim();
    EXPECT_EQ(user()->getCash(), 100 + reward);
    EXPECT_EQ(extra()->getVideoRewardCount(), 2);
    EXPECT_EQ(events.entries.size(), 1u);
}

TEST_F(RewardedVideoLogicTest, AVideoBeyondTheDaysCountLeavesNothingToClaim) {
    givePlayer(19, 100, false);
    watchedToday(2);
    logic()->generateReward();
    logic()->claim();  // the third and last video of the day
    ASSERT_EQ(extra()->getVideoRewardCount(), 3);
    // Taken after the third video is paid, so any later difference would come from the video
    // beyond the count.
    const int cash = user()->getCash();

    // With the day's count used up no amount is drawn, and the claim that follows finds nothing to
    // pay or count.
    logic()->generateReward();
    EXPECT_FALSE(logic()->hasPendingReward()) << "no earlier amount is kept for it";
    logic()->claim();
    EXPECT_EQ(user()->getCash(), cash);
    EXPECT_EQ(extra()->getVideoRewardCount(), 3);
}

TEST_F(RewardedVideoLogicTest, WithoutALoadedVideoNoneIsOffered) {
    givePlayer(20, 0, false);
    // The day's count would allow a video, so the refusal below comes from there being none
    // loaded.
    ASSERT_TRUE(logic()->canWatch());
    EXPECT_FALSE(logic()->isShowRewardedVideo()) << "no plug-in in this test, so nothing loaded";
}

}  // namespace
