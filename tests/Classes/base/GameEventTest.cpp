/*
 * Pins the numeric ids of the game's events and shows how an event travels from dispatch to its
 * handlers. A listener registers a function for an id, dispatch calls it before returning, and the
 * handler casts the base event down to the class that belongs to the id. The id and the class must
 * agree, because the cast is on a reference and throws when they do not. Tracker and the listener
 * in the flight test copy out what they receive so it can be compared after dispatch.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "base/CashBuyEvent.h"
#include "base/DCAddCurScoreEvent.h"
#include "base/GameEvent.h"
#include "base/ParamGameEvent.h"
#include "base/UIDataChangeEvent.h"
#include "base/ViewFlyChangeEvent.h"
#include "libOrvSDK/core/OrvEventListener.h"

namespace {

TEST(GameEventIds, GameIdsRunFrom10000To10040InOrder) {
    // Listed in the order of their values, so the position in the array gives the expected id:
    // GE_NONE at 0 is 10000, GE_LEVEL_UP at 4 is 10004, and the last one at 40 is 10040. Inserting
    // an id in the middle shifts all later ones and fails here.
    const GameEvent::Type ids[] = {
        GameEvent::GE_NONE,
        GameEvent::GE_APP_FINISH_LAUNCHING,
        GameEvent::GE_APP_ENTER_BACKGROUND,
        GameEvent::GE_APP_ENTER_FOREGROUND,
        GameEvent::GE_LEVEL_UP,
        GameEvent::GE_CASH_CHANGED,
        GameEvent::GE_EXTRA_WORD_NUM_CHANGED,
        GameEvent::GE_DC_BOX_START,
        GameEvent::GE_DC_ADD_CUR_SCORE,
        GameEvent::GE_LOGIN,
        GameEvent::GE_HINT,
        GameEvent::GE_IAP_SUCC,
        GameEvent::GE_IAP_VERIFY_SUCC,
        GameEvent::GE_RATE,
        GameEvent::GE_RATE_REWARD,
        GameEvent::GE_RATE_LAYER_RESULT,
        GameEvent::GE_EXTRA_WORD_FOUND,
        GameEvent::GE_EXTRA_REWARD,
        GameEvent::GE_BONUS_REWARD,
        GameEvent::GE_SHARE,
        GameEvent::GE_DONATE_LAYER,
        GameEvent::GE_DONATE_REJECT_LAYER,
        GameEvent::GE_DC_PLAY_EXPIRE,
        GameEvent::GE_DC_REWARD,
        GameEvent::GE_DAILY_REWARD,
        GameEvent::GE_CHAPTER_REWARD,
        GameEvent::GE_VIDEO_REWARD,
        GameEvent::GE_USER_INIT,
        GameEvent::GE_DC_START_LAYER,
        GameEvent::GE_POP_VIDEO_LAYER,
        GameEvent::GE_CLICK_VIDEO_LAYER,
        GameEvent::GE_LEVEL_START,
        GameEvent::GE_LEVEL_FINISH,
        GameEvent::GE_DIALOG_POP,
        GameEvent::GE_DIALOG_PUSH,
        GameEvent::GE_SHOW_MAIN,
        GameEvent::GE_GAME_BEGIN,
        GameEvent::GE_GAME_END,
        GameEvent::GE_NEXT_LEVEL,
        GameEvent::GE_DONATE_REJECTED,
        GameEvent::GE_IAD_ATTRIBUTION,
    };
    ASSERT_EQ(std::size(ids), 41u);
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(ids[i], static_cast<int>(10000 + i)) << "position " << i;
    }
}

TEST(GameEventIds, ViewDataIds) {
    EXPECT_EQ(UIDataChangeEvent::UI_CASH_BUY, 7);
    EXPECT_EQ(UIDataChangeEvent::UI_FLY_CASH, 8);
    // These two classes choose their id themselves, so a sender cannot pair them with a wrong one.
    EXPECT_EQ(CashBuyEvent(3).type, UIDataChangeEvent::UI_CASH_BUY);
    EXPECT_EQ(DCAddCurScoreEvent(eg::Vec2(1, 2)).type, GameEvent::GE_DC_ADD_CUR_SCORE);
}

TEST(GameEvents, FlightEventsCarryWhereTheFlightStarts) {
    OrvEventListener counter;
    eg::Vec2 scoreFrom;
    int coins = 0;
    float delay = 0.0f;
    // A made-up address that is never dereferenced. Because it is not null, the later check for
    // nullptr proves that the handler has written to it.
    const eg::Node* parent = reinterpret_cast<const eg::Node*>(1);
    counter.ListenOnEvent(GameEvent::GE_DC_ADD_CUR_SCORE, [&](const OrvEvent& event) {
        // The cast is on a reference, so a wrong class throws std::bad_cast instead of giving a
        // null pointer.
        scoreFrom = dynamic_cast<const DCAddCurScoreEvent&>(event).startPos;
    });
    // Both handlers write scoreFrom, so the second dispatch must replace 120.5, 300 with 10, 20.
    counter.ListenOnEvent(UIDataChangeEvent::UI_FLY_CASH, [&](const OrvEvent& event) {
        const auto& fly = dynamic_cast<const ViewFlyChangeEvent&>(event);
        coins = fly.spriteCount;
        delay = fly.startDelay;
        parent = fly.parentNode;
        scoreFrom = fly.startPos;
    });

    GameEvent::dispatch(DCAddCurScoreEvent(eg::Vec2(120.5f, 300.0f)));
    EXPECT_EQ(scoreFrom, eg::Vec2(120.5f, 300.0f));

    // Sent through the base class OrvEvent this time; listeners hear it just as they hear
    // GameEvent::dispatch.
    OrvEvent::dispatch(
        ViewFlyChangeEvent(UIDataChangeEvent::UI_FLY_CASH, eg::Vec2(10, 20), nullptr, 5, 0.25f));
    EXPECT_EQ(scoreFrom, eg::Vec2(10, 20));
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(coins, 5);
    EXPECT_FLOAT_EQ(delay, 0.25f);
}

// Records what a handler received through the down-cast its id promises.
class Tracker : public OrvEventListener {
public:
    // The handlers keep the address of this object, so a Tracker must not be copied or moved once
    // this has run.
    void registerEvents() {
        ListenOnEvent(GameEvent::GE_CHAPTER_REWARD, [this](const OrvEvent& event) {
            const auto& reward = dynamic_cast<const ParamGameEvent&>(event);
            // Copies the whole event, so the test can inspect it after the dispatch is over.
            received = reward;
        });
        ListenOnEvent(UIDataChangeEvent::UI_CASH_BUY, [this](const OrvEvent& event) {
            cashValue = dynamic_cast<const CashBuyEvent&>(event).value;
        });
        // This id carries no data, so the handler needs no cast and only counts.
        ListenOnEvent(GameEvent::GE_LEVEL_UP, [this](const OrvEvent&) { ++levelUps; });
    }

    // Starts with an id that no test sends, so a reward that never arrived can be told from one
    // that did.
    ParamGameEvent received{GameEvent::GE_NONE};
    int cashValue = 0;
    int levelUps = 0;
};

TEST(GameEvents, HandlersDownCastToTheClassOfTheirId) {
    Tracker tracker;
    tracker.registerEvents();

    ParamGameEvent reward(GameEvent::GE_CHAPTER_REWARD);
    reward.ints = {50, 3};
    reward.strs = {"chapter"};
    reward.intMap["stars"] = 2;
    reward.strMap["from"] = "main";
    // The result is true when a listener has handled the event.
    EXPECT_TRUE(GameEvent::dispatch(reward));
    EXPECT_EQ(tracker.received.type, GameEvent::GE_CHAPTER_REWARD);
    EXPECT_EQ(tracker.received.ints, (std::vector<std::int32_t>{50, 3}));
    EXPECT_EQ(tracker.received.strs, std::vector<std::string>{"chapter"});
    EXPECT_EQ(tracker.received.intMap.at("stars"), 2);
    EXPECT_EQ(tracker.received.strMap.at("from"), "main");

    EXPECT_TRUE(OrvEvent::dispatch(CashBuyEvent(-1)));
    // Negative, so it differs from the initial 0 and shows that the sign is kept.
    EXPECT_EQ(tracker.cashValue, -1);

    GameEvent::dispatch(GameEvent(GameEvent::GE_LEVEL_UP));
    EXPECT_EQ(tracker.levelUps, 1);
}

TEST(GameEvents, AParamEventStartsEmptyAndCopiesDeeply) {
    ParamGameEvent original(GameEvent::GE_HINT);
    EXPECT_TRUE(original.ints.empty());
    EXPECT_TRUE(original.strs.empty());
    EXPECT_TRUE(original.intMap.empty());
    EXPECT_TRUE(original.strMap.empty());

    original.strs = {"word"};
    original.ints = {2, 15};
    ParamGameEvent copy(original);
    // Changes one element in place and lengthens the other list. Either would show in the copy if
    // the two events shared their storage.
    original.strs[0] = "changed";
    original.ints.push_back(9);
    EXPECT_EQ(copy.type, GameEvent::GE_HINT);
    EXPECT_EQ(copy.strs, std::vector<std::string>{"word"});
    EXPECT_EQ(copy.ints, (std::vector<std::int32_t>{2, 15}));
}

TEST(GameEvents, AWrongEventClassFailsTheDownCastAtTheSender) {
    Tracker tracker;
    tracker.registerEvents();
    // The id promises a ParamGameEvent but a plain GameEvent is sent. As handlers run inside
    // dispatch, the exception passes through it and reaches the code that sent the wrong class.
    EXPECT_THROW(GameEvent::dispatch(GameEvent(GameEvent::GE_CHAPTER_REWARD)), std::bad_cast);
}

}  // namespace
