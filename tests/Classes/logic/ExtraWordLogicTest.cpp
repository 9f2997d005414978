/*
 * Checks the jar of extra words: each found word adds one, a full jar can be collected for cash,
 * and the number of past collections selects the table row with the next requirement and reward.
 * Cases set words and collections directly through giveJar, then compare the logic's answers with
 * the live player, a copy reloaded from storage and the events sent. The last two cases separate a
 * missing stage, which is logged, from a jar that is not full, which stops the process.
 */
#include "logic/ExtraWordLogic.h"

#include <gtest/gtest.h>

#include "libOrvSDK/core/OrvLog.h"
#include "logic/LogicManager.h"
#include "support/LogicTestSupport.h"

using puzzletest::EventLog;

namespace {

// Fixture jar stages (tests/data/logic/extra_word.tsv): 10 words for 50 cash, 15 for 60,
// 20 for 80.
class ExtraWordLogicTest : public logictest::LogicTest {
protected:
    static std::shared_ptr<ExtraWordLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getExtraWordLogic();
    }

    // A jar holding `words` after `claims` collections.
    static void giveJar(int words, int claims) {
        // The round trip through JSON changes two fields and carries the other serialized ones
        // over, so cash set by givePlayer beforehand remains.
        Json::Value value = user()->toJSON();
        value["extraWordCurNum"] = words;
        value["extraWordAchieveTime"] = claims;
        user()->parse(value);
        user()->save();
    }
};

TEST_F(ExtraWordLogicTest, EachExtraWordAddsOneToTheStoredJarAndAnnouncesIt) {
    EXPECT_EQ(logic()->getBeginLevel(), 3);
    giveJar(4, 0);
    std::vector<int> storedAtEvent;
    OrvEventListener listener;
    // Reading from storage inside the handler proves the order: the new count is saved before the
    // event goes out. An event sent first would record 4 and 5 instead of 5 and 6.
    listener.ListenOnEvent(GameEvent::GE_EXTRA_WORD_NUM_CHANGED, [&storedAtEvent](const OrvEvent&) {
        std::shared_ptr<UserData> reread = UserData::create();
        reread->load();
        storedAtEvent.push_back(reread->getExtraWordCurNum());
    });
    logic()->findExtrWord();
    logic()->findExtrWord();
    EXPECT_EQ(logic()->getCurNum(), 6);
    EXPECT_EQ(storedAtEvent, (std::vector<int>{5, 6}));
}

TEST_F(ExtraWordLogicTest, EachCollectionMovesToTheNextStageUntilTheLastRepeats) {
    const struct {
        int claims;
        int require;
        int reward;
    } cases[] = {
        {0, 10, 50}, {1, 15, 60}, {2, 20, 80}, {3, 20, 80}, {9, 20, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.claims) + " collections");
        giveJar(0, c.claims);
        // The next line reads through the pointer, so a null row has to end the test here.
        ASSERT_NE(logic()->getCurExtraWordTableLine(), nullptr);
        // The stage is the number of collections plus one, capped at the last: none gives 1, two
        // give 3, and nine still give 3.
        EXPECT_EQ(logic()->getCurExtraWordTableLine()[0].iValue, std::min(c.claims + 1, 3));
        EXPECT_EQ(logic()->getCurRequire(), c.require);
        EXPECT_EQ(logic()->getCurRewardCash(), c.reward);
    }
}

TEST_F(ExtraWordLogicTest, TheJarIsFullFromTheRequirementOn) {
    const struct {
        int words;
        int claims;
        bool full;
    } cases[] = {
        {9, 0, false}, {10, 0, true}, {11, 0, true}, {14, 1, false}, {15, 1, true}, {0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.words) + " words after " + std::to_string(c.claims));
        // The same jar can be full or not depending on past collections: 11 words fill the first
        // stage, but 14 fall short of the 15 that the second asks for.
        giveJar(c.words, c.claims);
        EXPECT_EQ(logic()->isFull(), c.full);
    }
}

TEST_F(ExtraWordLogicTest, CollectingPaysTheStageKeepsTheSurplusAndMovesOn) {
    givePlayer(5, 7, false);
    // The first stage takes 10 of the 12 words and leaves 2, and its 50 cash on top of 7 makes 57.
    giveJar(12, 0);
    EventLog events({GameEvent::GE_CASH_CHANGED, GameEvent::GE_EXTRA_WORD_NUM_CHANGED,
                     GameEvent::GE_EXTRA_REWARD});
    logic()->claimReward();
    EXPECT_EQ(user()->getCash(), 57);
    EXPECT_EQ(logic()->getCurNum(), 2);
    EXPECT_EQ(user()->getExtraWordAchieveTime(), 1);
    EXPECT_EQ(logic()->getCurRequire(), 15);
    ASSERT_EQ(events.entries.size(), 3u);
    // Cash and jar changes are announced before the reward, whose event carries the amount and the
    // collection count after the claim.
    EXPECT_EQ(events.entries[0].id, GameEvent::GE_CASH_CHANGED);
    EXPECT_EQ(events.entries[1].id, GameEvent::GE_EXTRA_WORD_NUM_CHANGED);
    EXPECT_EQ(events.entries[2].id, GameEvent::GE_EXTRA_REWARD);
    EXPECT_EQ(events.entries[2].ints, (std::vector<int>{50, 1}));
    std::shared_ptr<UserData> reread = UserData::create();
    reread->load();
    EXPECT_EQ(reread->getCash(), 57);
    EXPECT_EQ(reread->getExtraWordCurNum(), 2);
    EXPECT_EQ(reread->getExtraWordAchieveTime(), 1);
}

TEST_F(ExtraWordLogicTest, TheFourthAndLaterCollectionsOfThreeStagesPayTheLastStage) {
    giveJar(20, 3);
    EventLog events({GameEvent::GE_EXTRA_REWARD});
    logic()->claimReward();
    // Refills the jar between claims. The surplus is 25 - 20 = 5, and the two payments of 80 add
    // up to 160.
    giveJar(25, 4);
    logic()->claimReward();
    EXPECT_EQ(user()->getCash(), 160);
    EXPECT_EQ(logic()->getCurNum(), 5);
    ASSERT_EQ(events.entries.size(), 2u);
    EXPECT_EQ(events.entries[0].ints, (std::vector<int>{80, 4}));
    EXPECT_EQ(events.entries[1].ints, (std::vector<int>{80, 5}));
}

TEST_F(ExtraWordLogicTest, AStageTheTableLacksIsLoggedAndTheJarNeverFills) {
    // Stage ids with a gap: the second collection finds no stage 2.
    installTables({{TableManager::EXTRA_WORD,
                    "int\tint\tint\nstage\twords\tcash\n-\n-\n1\t10\t50\n3\t20\t80\n"}});
    giveJar(30, 1);
    std::vector<std::string> errors;
    OrvRedirectLog([&errors](int, const char* text) { errors.emplace_back(text); });
    EXPECT_EQ(logic()->getCurExtraWordTableLine(), nullptr);
    EXPECT_FALSE(logic()->isFull());
    EXPECT_EQ(logic()->getCurRequire(), 0);
    // Without a row the claim changes neither jar nor cash and returns, unlike a claim on a known
    // stage that is not yet full.
    logic()->claimReward();
    OrvRedirectLog({});
    EXPECT_EQ(logic()->getCurNum(), 30);
    EXPECT_EQ(user()->getCash(), 0);
    // Several of the calls above look for the missing row, so the number of messages is left open
    // and only the first is checked.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind("Classes/logic/ExtraWordLogic:", 0), 0u) << errors[0];
}

using ExtraWordLogicDeathTest = ExtraWordLogicTest;

TEST_F(ExtraWordLogicDeathTest, CollectingAJarThatIsNotFullStopsTheProcess) {
    // One word short of the first stage's 10. The claim dies in the child process of EXPECT_DEATH,
    // so the test itself goes on.
    giveJar(9, 0);
    EXPECT_DEATH(logic()->claimReward(),
                 "Classes/logic/ExtraWordLogic:[0-9]+.*Error: ExtraWordLogic::claimReward does "
                 "not require");
}

}  // namespace
