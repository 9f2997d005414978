/*
 * Checks that each extra word found raises the player's count by one, and that the new count is
 * already saved when the change event goes out.
 */
#include "logic/ExtraWordLogic.h"

#include <gtest/gtest.h>

#include "game/PuzzleTestSupport.h"
#include "logic/LogicManager.h"

namespace {

using ExtraWordLogicTest = puzzletest::PuzzleTest;

TEST_F(ExtraWordLogicTest, EachExtraWordAddsOneToTheStoredJarAndAnnouncesIt) {
    std::shared_ptr<ExtraWordLogic> logic =
        GameRuntime::GetInstance()->getLogicManager()->getExtraWordLogic();
    EXPECT_EQ(logic->getBeginLevel(), 3);
    Json::Value value = user()->toJSON();
    value["extraWordCurNum"] = 4;
    user()->parse(value);
    std::vector<int> storedAtEvent;
    OrvEventListener listener;
    // The handler reloads the user from storage instead of reading the one in memory. Starting
    // from 4, an event sent before the save would record 4 here, not 5.
    listener.ListenOnEvent(GameEvent::GE_EXTRA_WORD_NUM_CHANGED, [&storedAtEvent](const OrvEvent&) {
        std::shared_ptr<UserData> reread = UserData::create();
        reread->load();
        storedAtEvent.push_back(reread->getExtraWordCurNum());
    });
    logic->findExtrWord();
    logic->findExtrWord();
    EXPECT_EQ(user()->getExtraWordCurNum(), 6);
    EXPECT_EQ(storedAtEvent, (std::vector<int>{5, 6}));
}

}  // namespace
