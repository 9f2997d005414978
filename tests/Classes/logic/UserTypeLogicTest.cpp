/*
 * Checks how purchases and cash sort a player into one of four user types, and how the daily,
 * wealth and chapter ratios follow from that. A test sets up the player with givePlayer and then
 * asks the logic object held by the LogicManager, so purchase flag and cash decide the outcome.
 * The first three tests compare exact values read from the fixture tables. The later ones put
 * their own tables in with installTables before asking, to test real ranges, absent rows and
 * malformed text.
 */
#include "logic/UserTypeLogic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "libOrvSDK/core/OrvLog.h"
#include "logic/LogicManager.h"
#include "support/LogicTestSupport.h"

namespace {

// Fixture values: "hintCash" 25 (tests/data/game/game_config.tsv); the user_type rows draw
// 0.5 / 0.6 / 0.7 / 0.8 (daily bonus) and 3 / 1.5 / 5 / 2 (chapter bonus); the wealth bounds
// are 1 → 2.0, 4 → 1.5, 10 → 0.75 (tests/data/logic).
constexpr int kHintCash = 25;

class UserTypeLogicTest : public logictest::LogicTest {
protected:
    static std::shared_ptr<UserTypeLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getUserTypeLogic();
    }

    // The fixture's user_type table with `range` in both range columns of every row.
    static std::string userTypesWithRange(const std::string& range) {
        // Four header lines (column types, column names and two lines of dashes) come before rows
        // 1 to 4. With one range in all rows, the result does not depend on the type the player
        // falls into.
        std::string text = "int\tstring\tstring\tstring\nid\tname\tdaily\tchapter\n-\n-\n";
        for (int type = 1; type <= 4; ++type) {
            text += std::to_string(type) + "\tname\t" + range + "\t" + range + "\n";
        }
        return text;
    }
};

TEST_F(UserTypeLogicTest, TheTypeFollowsPurchasesAndWhetherTheCashBuysAHint) {
    // The price of a hint is the dividing line and counts as enough: with 25 cash a buyer is type
    // 1, with 24 type 2. Without a purchase the same amounts give types 3 and 4.
    const struct {
        bool bought;
        int cash;
        int type;
        float dailyRatio;
    } cases[] = {
        {true, kHintCash, 1, 0.5f},
        {true, kHintCash + 500, 1, 0.5f},
        {true, kHintCash - 1, 2, 0.6f},
        {true, 0, 2, 0.6f},
        {false, kHintCash, 3, 0.7f},
        {false, kHintCash - 1, 4, 0.8f},
        {false, 0, 4, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bought ? "bought" : "never bought") + ", cash " +
                     std::to_string(c.cash));
        givePlayer(1, c.cash, c.bought);
        EXPECT_EQ(logic()->getType(), c.type);
        EXPECT_FLOAT_EQ(logic()->getDailyBonusRatio(), c.dailyRatio);
    }
}

TEST_F(UserTypeLogicTest, TheAdjustRatioTakesTheFirstBoundNotBelowTheHintsTheCashBuys) {
    // The bounds count hints, and fractions matter: 26 / 25 = 1.04 is already above the bound 1
    // and takes 1.5. A division in whole numbers would give 1 and wrongly stay at 2.0. Likewise
    // 101 / 25 = 4.04 passes the bound 4.
    const struct {
        int cash;
        float ratio;
    } cases[] = {
        {0, 2.0f},                   // no cash: the first bound
        {kHintCash, 2.0f},           // exactly one hint: the bound of 1 itself
        {kHintCash + 1, 1.5f},       // a little more than one hint
        {4 * kHintCash, 1.5f},       // exactly on the second bound
        {4 * kHintCash + 1, 0.75f},  // just above it
        {100 * kHintCash, 0.75f},    // above every bound: the last row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cash " + std::to_string(c.cash));
        givePlayer(1, c.cash, false);
        EXPECT_FLOAT_EQ(logic()->getChapterAdjustRatio(), c.ratio);
    }
}

TEST_F(UserTypeLogicTest, TheChapterBonusDependsOnlyOnPurchasesForTheRangeTimesTheWealthRatio) {
    // For a buyer with 100 cash the wealth is 100 / 25 = 4 hints, ratio 1.5, and row 2 gives 1.5,
    // so 2.25 is expected. Row 1 would give 3 * 1.5 = 4.5.
    const struct {
        bool bought;
        int cash;
        float ratio;
    } cases[] = {
        {true, 4 * kHintCash, 1.5f * 1.5f},   // type 1: the range of row 2, not row 1
        {true, 0, 1.5f * 2.0f},               // type 2
        {false, 4 * kHintCash, 2.0f * 1.5f},  // type 3: the range of row 4, not row 3
        {false, 0, 2.0f * 2.0f},              // type 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bought ? "bought" : "never bought") + ", cash " +
                     std::to_string(c.cash));
        givePlayer(1, c.cash, c.bought);
        EXPECT_FLOAT_EQ(logic()->getChapterBonusRatio(), c.ratio);
    }
}

TEST_F(UserTypeLogicTest, ARangeIsDrawnUniformlyFromItsMinimumUpToItsMaximum) {
    installTables({{TableManager::USER_TYPE, userTypesWithRange("1.0,2.0")},
                   {TableManager::CHAPTER_REWARD_ADJUST, fixture("chapter_reward_adjust.tsv")}});
    // A fixed seed for the drand48 family repeats the same sequence on every run, so the spread
    // checks below do not depend on luck.
    srand48(7);
    givePlayer(1, 0, false);
    std::set<float> draws;
    for (int n = 0; n < 200; ++n) {
        const float ratio = logic()->getDailyBonusRatio();
        EXPECT_GE(ratio, 1.0f);
        EXPECT_LT(ratio, 2.0f);
        draws.insert(ratio);
    }
    // Many distinct values rule out a constant or a few coarse steps. The two checks after it show
    // that the draws come near both ends of the range.
    EXPECT_GT(draws.size(), 100u);
    EXPECT_LT(*draws.begin(), 1.2f);
    EXPECT_GT(*draws.rbegin(), 1.8f);
}

TEST_F(UserTypeLogicTest, MissingRowsAndTablesFallBackAndAreLogged) {
    // No row for type 3 and no wealth table.
    std::string types =
        "int\tstring\tstring\tstring\nid\tname\tdaily\tchapter\n-\n-\n"
        "1\ta\t0.5,0.5\t3,3\n2\tb\t0.6,0.6\t1.5,1.5\n4\td\t0.8,0.8\t2,2\n";
    installTables({{TableManager::USER_TYPE, types}, {TableManager::CHAPTER_REWARD_ADJUST, ""}});
    std::vector<std::string> errors;
    OrvRedirectLog([&errors](int, const char* text) { errors.emplace_back(text); });
    // Exactly the price of a hint and no purchase make type 3, the row left out above.
    givePlayer(1, kHintCash, false);
    // The two fallbacks differ: a missing type row gives the neutral factor 1, a missing wealth
    // table gives 0.
    EXPECT_FLOAT_EQ(logic()->getDailyBonusRatio(), 1.0f);
    EXPECT_FLOAT_EQ(logic()->getChapterAdjustRatio(), 0.0f);
    // The handler writes into a local vector, so it is removed before the ASSERT below, which can
    // leave the test early.
    OrvRedirectLog({});
    ASSERT_EQ(errors.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(errors[0].rfind("Classes/logic/UserTypeLogic:", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("Classes/logic/UserTypeLogic:", 0), 0u) << errors[1];
}

using UserTypeLogicDeathTest = UserTypeLogicTest;

TEST_F(UserTypeLogicDeathTest, ARangeThatIsNotTwoNumbersStopsTheProcess) {
    // One number, three numbers, and two numbers with the wrong separator.
    for (const char* range : {"1.0", "1.0,1.5,2.0", "1.0;2.0"}) {
        SCOPED_TRACE(range);
        installTables({{TableManager::USER_TYPE, userTypesWithRange(range)}});
        // The statement runs in a child process, so the test itself survives and goes on to the
        // next range.
        EXPECT_DEATH(logic()->getDailyBonusRatio(),
                     "Classes/logic/UserTypeLogic:[0-9]+.*Error: should be min and max");
    }
}

}  // namespace
