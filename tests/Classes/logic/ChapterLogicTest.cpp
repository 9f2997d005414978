/*
 * Checks how ChapterLogic maps levels to chapters, derives chapter and level states from the
 * player's level, and works out and pays the reward for finishing a chapter. Lookups read the
 * installed chapter table; rewards also depend on the player's purchases and cash, which
 * givePlayer sets. Several cases install other tables to reach missing rows or extreme ratios, and
 * the death test covers a level that ends no chapter.
 */
#include "logic/ChapterLogic.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "libOrvSDK/core/OrvLog.h"
#include "logic/LogicManager.h"
#include "support/LogicTestSupport.h"

using puzzletest::EventLog;

namespace {

// Fixture chapters (tests/data/logic/chapter.tsv): 1 = levels 1–3 (rewards 41 / 100), 2 =
// levels 4–8 (60 / 120), 3 = levels 9–10 (10 / 10), rewards for buyers / non-buyers. With
// "hintCash" 25 the player-type and wealth fixtures give a chapter ratio of 1.5 × 1.5 for a
// buyer with 100 cash, 2 × 2 for a non-buyer with none; "minChapterReward" is 30.
constexpr int kMinChapterReward = 30;

using State = ChapterLogic::ChapterInfo;
using Level = ChapterLogic::LevelInfo;

class ChapterLogicTest : public logictest::LogicTest {
protected:
    static std::shared_ptr<ChapterLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getChapterLogic();
    }
};

void expectChapters(const std::vector<ChapterLogic::ChapterInfo>& infos,
                    const std::vector<std::array<int, 4>>& expected) {
    // The loop indexes both lists, so a size mismatch has to stop here. ASSERT leaves only this
    // helper; the calling test carries on.
    ASSERT_EQ(infos.size(), expected.size());
    for (std::size_t n = 0; n < infos.size(); ++n) {
        SCOPED_TRACE("chapter " + std::to_string(n + 1));
        EXPECT_EQ(infos[n].id, expected[n][0]);
        EXPECT_EQ(infos[n].state, expected[n][1]);
        EXPECT_EQ(infos[n].passed, expected[n][2]);
        EXPECT_EQ(infos[n].total, expected[n][3]);
    }
}

TEST_F(ChapterLogicTest, EveryLevelBelongsToTheChapterWhoseRangeHoldsIt) {
    EXPECT_EQ(logic()->getChapterNum(), 3);
    EXPECT_EQ(logic()->getLastChapter(), 3);
    EXPECT_EQ(logic()->getLastLevel(), 10);
    const struct {
        int level;
        int chapter;
        bool endLevel;
    } cases[] = {
        {-1, 0, false}, {0, 0, false}, {1, 1, false}, {3, 1, true},   {4, 2, false},
        {8, 2, true},   {9, 3, false}, {10, 3, true}, {11, 3, false}, {500, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Levels below 1 give chapter 0, while levels past the last one stay in the last chapter:
        // 11 and 500 give 3, though neither is an end level.
        EXPECT_EQ(logic()->getChapterIdByLevel(c.level), c.chapter);
        EXPECT_EQ(logic()->isChapterEndLevel(c.level), c.endLevel);
        // The row is null unless the level ends a chapter; its first column holds the chapter id.
        const FIELD* row = logic()->getChapterTableLineByEndLevel(c.level);
        EXPECT_EQ(row != nullptr, c.endLevel);
        if (row != nullptr) {
            EXPECT_EQ(row[0].iValue, c.chapter);
        }
    }
}

// The passed count is the player's level minus the chapter's first level. It is not capped at the
// total for chapters further back: at level 10 chapter 1 has 10 - 1 = 9 and chapter 2 has 10 - 4 =
// 6. The last chapter at level 11 has 11 - 9 = 2.
TEST_F(ChapterLogicTest, ChapterStatesFollowThePlayersLevel) {
    const struct {
        int playerLevel;
        std::vector<std::array<int, 4>> chapters;  // id, state, passed, total
    } cases[] = {
        {1, {{1, State::IN_PROGRESS, 0, 3}, {2, State::LOCKED, 0, 5}, {3, State::LOCKED, 0, 2}}},
        {3, {{1, State::IN_PROGRESS, 2, 3}, {2, State::LOCKED, 0, 5}, {3, State::LOCKED, 0, 2}}},
        // One past the first chapter's last level.
        {4, {{1, State::CLEARED, 3, 3}, {2, State::IN_PROGRESS, 0, 5}, {3, State::LOCKED, 0, 2}}},
        {10, {{1, State::CLEARED, 9, 3}, {2, State::CLEARED, 6, 5}, {3, State::IN_PROGRESS, 1, 2}}},
        // The last level of the game cleared.
        {11, {{1, State::CLEARED, 10, 3}, {2, State::CLEARED, 7, 5}, {3, State::CLEARED, 2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("player level " + std::to_string(c.playerLevel));
        givePlayer(c.playerLevel, 0, false);
        expectChapters(logic()->getAllChapterInfos(), c.chapters);
        for (std::size_t n = 0; n < c.chapters.size(); ++n) {
            // The lookup of a single chapter must agree with the full list; ids start at 1, hence
            // the shift from the index.
            expectChapters({logic()->getChapterInfo(static_cast<int>(n) + 1)}, {c.chapters[n]});
        }
    }
    // The last row leaves the player at level 11, past the end of the table, and the lookup still
    // gives the last chapter.
    EXPECT_EQ(logic()->getChapterIdByLevel(user()->getLevel()), 3);
}

TEST_F(ChapterLogicTest, TheLevelsOfAChapterRunFromItsFirstToItsLastLevel) {
    // Level 6 lies inside chapter 2, so one list shows all three states: below the player's level
    // is cleared, equal is current, above is locked.
    givePlayer(6, 0, false);
    const std::vector<ChapterLogic::LevelInfo> levels = logic()->getLevelInfosByChapterId(2);
    const std::vector<std::array<int, 2>> expected = {{4, Level::CLEARED},
                                                      {5, Level::CLEARED},
                                                      {6, Level::CURRENT},
                                                      {7, Level::LOCKED},
                                                      {8, Level::LOCKED}};
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t n = 0; n < levels.size(); ++n) {
        EXPECT_EQ(levels[n].level, expected[n][0]);
        EXPECT_EQ(levels[n].state, expected[n][1]);
    }
    // A level beyond the table still gets an answer, locked because it lies above the player's
    // level.
    EXPECT_EQ(logic()->getLevelInfo(12).state, Level::LOCKED);
}

TEST_F(ChapterLogicTest, AChapterTheTableLacksIsLoggedAndShowsNoLevels) {
    std::vector<std::string> errors;
    OrvRedirectLog([&errors](int, const char* text) { errors.emplace_back(text); });
    const ChapterLogic::ChapterInfo info = logic()->getChapterInfo(4);
    const std::vector<ChapterLogic::LevelInfo> levels = logic()->getLevelInfosByChapterId(4);
    // The redirect holds a reference to the local errors vector, so it is removed before an ASSERT
    // can leave the test and destroy that vector.
    OrvRedirectLog({});
    EXPECT_EQ(info.id, 4);
    EXPECT_EQ(info.state, State::LOCKED);
    EXPECT_EQ(info.total, 0);
    EXPECT_TRUE(levels.empty());
    // One message from each of the two lookups.
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests the prefix of the message.
    EXPECT_EQ(errors[0].rfind("Classes/logic/ChapterLogic:", 0), 0u) << errors[0];
}

TEST_F(ChapterLogicTest, WithoutAChapterTableThereAreNoChaptersAndNoLevels) {
    installTables({{TableManager::CHAPTER, ""}});
    // Swallows the messages that lookups in an empty table may log.
    OrvRedirectLog([](int, const char*) {});
    EXPECT_EQ(logic()->getChapterNum(), 0);
    EXPECT_EQ(logic()->getLastLevel(), 0);
    EXPECT_EQ(logic()->getChapterIdByLevel(1), 0);
    // Level 3 ends chapter 1 in the fixture table, so the false here comes from the empty one.
    EXPECT_FALSE(logic()->isChapterEndLevel(3));
    EXPECT_TRUE(logic()->getAllChapterInfos().empty());
    OrvRedirectLog({});
}

// Truncation happens once, after both factors: 41 × 1.5 × 1.5 = 92.25 gives 92. Truncating after
// the first factor would give 61 × 1.5 = 91.5 and so 91, which the row would catch.
TEST_F(ChapterLogicTest, TheRewardIsTheBaseTimesTheRatioTruncatedAndAtLeastTheMinimum) {
    const struct {
        int endLevel;
        bool bought;
        int cash;
        int reward;
    } cases[] = {
        {8, true, 100, 135},                  // 60 × 1.5 × 1.5
        {8, false, 0, 480},                   // 120 × 2 × 2
        {8, false, 100, 360},                 // 120 × 2 × 1.5
        {3, true, 100, 92},                   // 41 × 2.25 = 92.25, truncated
        {3, true, 0, 123},                    // 41 × 1.5 × 2
        {10, true, 1000, kMinChapterReward},  // 10 × 1.5 × 0.75 = 11.25, below the minimum
        {10, false, 0, 40},                   // 10 × 2 × 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("end level " + std::to_string(c.endLevel) + ", " +
                     (c.bought ? "bought" : "never bought") + ", cash " + std::to_string(c.cash));
        // The player stands one level past the chapter's end, as after clearing it.
        givePlayer(c.endLevel + 1, c.cash, c.bought);
        EXPECT_EQ(logic()->calcChapterRewardCashByEndLevel(c.endLevel), c.reward);
        // Calculating the reward must not pay it; that is left to giveChapterRewardByEndLevel.
        EXPECT_EQ(user()->getCash(), c.cash);
    }
}

TEST_F(ChapterLogicTest, PayingTheRewardAddsItToTheStoredCashAndAnnouncesTheChapter) {
    givePlayer(9, 100, true);
    EventLog events({GameEvent::GE_CASH_CHANGED, GameEvent::GE_CHAPTER_REWARD});
    EXPECT_EQ(logic()->giveChapterRewardByEndLevel(8), 135);
    EXPECT_EQ(user()->getCash(), 235);
    // A second UserData loaded from storage shows that the payment was saved and not only changed
    // in memory.
    std::shared_ptr<UserData> reread = UserData::create();
    reread->load();
    EXPECT_EQ(reread->getCash(), 235);
    ASSERT_EQ(events.entries.size(), 2u);
    // The order matters to listeners: when the chapter reward is announced, the cash change
    // already has been. The reward event carries the amount and the chapter id, here 135 and 2.
    EXPECT_EQ(events.entries[0].id, GameEvent::GE_CASH_CHANGED);
    EXPECT_EQ(events.entries[1].id, GameEvent::GE_CHAPTER_REWARD);
    EXPECT_EQ(events.entries[1].ints, (std::vector<int>{135, 2}));
}

TEST_F(ChapterLogicTest, ARatioThatIsNotANumberOrTooLargePaysWithinTheIntRange) {
    const struct {
        const char* range;
        int reward;
    } cases[] = {{"nan,nan", kMinChapterReward}, {"1e37,1e37", INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        std::string types = "int\tstring\tstring\tstring\nid\tname\tdaily\tchapter\n-\n-\n";
        // All four types get the same chapter range, so the result does not depend on which type
        // the player falls into.
        for (int type = 1; type <= 4; ++type) {
            types += std::to_string(type) + "\tname\t1,1\t" + c.range + "\n";
        }
        installTables(
            {{TableManager::CHAPTER, fixture("chapter.tsv")},
             {TableManager::USER_TYPE, types},
             {TableManager::CHAPTER_REWARD_ADJUST, fixture("chapter_reward_adjust.tsv")}});
        givePlayer(9, 0, false);
        // Neither product converts to int as it stands: a NaN has no integer value, and 120 × 1e37
        // lies far above INT_MAX. The first must end at the minimum, the second at the top of the
        // range.
        EXPECT_EQ(logic()->calcChapterRewardCashByEndLevel(8), c.reward);
    }
}

using ChapterLogicDeathTest = ChapterLogicTest;

TEST_F(ChapterLogicDeathTest, ARewardForALevelThatEndsNoChapterStopsTheProcess) {
    // A level that starts a chapter, one below the first and one past the last. EXPECT_DEATH runs
    // the call in a child process, so the loop survives each one.
    for (int level : {4, 0, 11}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_DEATH(logic()->calcChapterRewardCashByEndLevel(level),
                     "Classes/logic/ChapterLogic:[0-9]+.*Error: level should be the end level");
    }
}

}  // namespace
