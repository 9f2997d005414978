/*
 * Exercises the reminders handed to the host when the game goes to the background. collect()
 * gathers the general message and, for a player short of the hint price in a normal puzzle, a clue
 * for each unfound word. format() numbers these texts, and arrange() spreads them over a map from
 * delay in seconds to text. An empty map handed to the host cancels the schedule. Clock and time
 * zone are both fixed, because two of the delays depend on the local time of day.
 */
#include "logic/LocalNotificationLogic.h"

#include <gtest/gtest.h>

#include <set>

#include "base/QXClock.h"
#include "game/RunningPuzzle.h"
#include "libOrvSDK/platform/OrvHost.h"
#include "logic/LogicManager.h"
#include "store/SettingData.h"
#include "support/BridgeTestSupport.h"
#include "support/FixedTimeZone.h"
#include "support/PuzzleScreenFixture.h"

namespace {

using Schedule = std::map<int, std::string>;
using Texts = std::vector<std::string>;

const char* const kGeneral = "What are you waiting for? Build your words and earn free coins!";

// Has to match the logic's text exactly, line break included. The word is passed in upper case:
// the puzzle accepts "eat", but clues show words as "TEA".
std::string clue(const std::string& word) {
    return "Here's a clue!\n'" + word + "' is a word you haven't found on your level!";
}

// A host that keeps every schedule it is handed.
class ScheduleHost : public OrvHost {
public:
    // Empty schedules are kept as well, since an empty one is how the tests recognise a
    // cancellation.
    std::vector<Schedule> schedules;
    bool scheduleLocalNotification(const Schedule& notifications) override {
        schedules.push_back(notifications);
        return true;
    }
};

constexpr int kDay = 86400;

// The delays every schedule made at 10:00 local time holds: each day for two weeks, day 32,
// and today's 12:00 and 19:00.
std::set<int> delaysAtTen() {
    // From 10:00 it is 2 hours to 12:00 and 9 hours to 19:00. With day 32 and the fourteen daily
    // delays that makes 17 entries.
    std::set<int> delays = {2 * 3600, 9 * 3600, 32 * kDay};
    for (int day = 1; day <= 14; ++day) {
        delays.insert(day * kDay);
    }
    return delays;
}

std::set<int> keys(const Schedule& schedule) {
    std::set<int> delays;
    for (const auto& entry : schedule) {
        delays.insert(entry.first);
    }
    return delays;
}

class LocalNotificationLogicTest : public puzzlescreentest::PuzzleScreenTest {
protected:
    void SetUp() override {
        PuzzleScreenTest::SetUp();
        // The zone member is built before SetUp() runs, so localTime() already converts by its
        // rules. At 10:00 both reminder times are still ahead on the same day.
        QXClock::setFixed(static_cast<int>(FixedTimeZone::localTime(2026, 3, 10, 10, 0)));
        // One test switches notifications off, so each test starts from reset settings.
        store()->getSettingData()->reset();
    }
    void TearDown() override {
        QXClock::clearFixed();
        PuzzleScreenTest::TearDown();
    }

    static std::shared_ptr<LocalNotificationLogic> logic() {
        return GameRuntime::GetInstance()->getLogicManager()->getLocalNotificationLogic();
    }
    static GameCtrl& ctrl() { return *GameRuntime::GetInstance()->getGameCtrl(); }
    static int hintCash() { return GameConfig::getInstacne()->getInt("hintCash"); }

    // Backgrounds the game and returns the schedule handed to the host.
    Schedule background() {
        // Clearing first drops whatever was handed over earlier, so the count below covers this
        // one move to the background.
        host.schedules.clear();
        GameRuntime::GetInstance()->DidEnterBackground();
        EXPECT_EQ(host.schedules.size(), 1u);
        // The expectation above doesn't stop the function when it fails, and back() on an empty
        // vector is undefined, hence the fallback.
        return host.schedules.empty() ? Schedule{} : host.schedules.back();
    }

    FixedTimeZone zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
    ScheduleHost host;
    // Holds a pointer to host, so it must be declared after it. Members are destroyed in reverse
    // order, which ends the installation while the host still exists.
    bridgetest::HostInstalled installed{&host};
};

TEST_F(LocalNotificationLogicTest, APlayerWhoCanBuyAHintGetsOnlyTheGeneralMessage) {
    // Cash equal to the price already counts as enough for a hint. The next test takes one coin
    // less and gets clues.
    givePlayer(1, hintCash());
    runGame();
    const Schedule schedule = background();
    EXPECT_EQ(keys(schedule), delaysAtTen());
    for (const auto& [delay, text] : schedule) {
        EXPECT_EQ(text, std::string("1---") + kGeneral) << delay;
    }
}

TEST_F(LocalNotificationLogicTest, APlayerShortOfCoinsGetsAClueForEveryUnfoundWordInOrder) {
    givePlayer(1, hintCash() - 1);
    runGame();
    const std::shared_ptr<RunningPuzzle> puzzle = ctrl().getRunningPuzzle();
    ASSERT_NE(puzzle, nullptr);
    // Level 1 of the test table: tea, eat, tee.
    ASSERT_EQ(puzzle->checkWord("eat"), RunningPuzzle::SUCC);
    // Finding "eat" removes its clue and the numbers close up, so TEE is 3 and not 4.
    const Texts expected = {std::string("1---") + kGeneral, "2---" + clue("TEA"),
                            "3---" + clue("TEE")};
    EXPECT_EQ(LocalNotificationLogic::format(logic()->collect()), expected);

    const Schedule schedule = background();
    EXPECT_EQ(keys(schedule), delaysAtTen());
    std::set<std::string> picked;
    for (const auto& [delay, text] : schedule) {
        EXPECT_NE(std::find(expected.begin(), expected.end(), text), expected.end()) << text;
        picked.insert(text);
    }
    // Texts are picked at random for each delay. With even picks, 17 alike out of three texts
    // would come up once in 3^16, about 43 million runs.
    EXPECT_GT(picked.size(), 1u) << "17 picks from three texts all alike";
}

TEST_F(LocalNotificationLogicTest, ADailyPuzzleGivesNoClues) {
    // With no cash this player would get clues in a normal puzzle, so their absence comes from the
    // puzzle type checked below.
    givePlayer(20, 0);
    runGame();
    ctrl().startDCPuzzle();
    ASSERT_NE(ctrl().getRunningPuzzle(), nullptr);
    ASSERT_EQ(ctrl().getRunningPuzzle()->getType(), 1);
    EXPECT_TRUE(logic()->getWordHint().empty());
    EXPECT_EQ(logic()->collect(), Texts{kGeneral});
}

TEST_F(LocalNotificationLogicTest, WithNotificationsOffBackgroundingCancelsTheSchedule) {
    givePlayer(1, 0);
    runGame();
    store()->getSettingData()->setNotification(false);
    // The host is still called: background() expects exactly one schedule, and here that one is
    // empty.
    EXPECT_TRUE(background().empty());
}

TEST_F(LocalNotificationLogicTest, ReturningToTheGameCancelsTheSchedule) {
    givePlayer(1, 0);
    runGame();
    EXPECT_FALSE(background().empty());
    GameRuntime::GetInstance()->WillEnterForeground();
    // The schedule from background() is still in the list. If returning to the game handed over
    // nothing, back() would be that filled one and the next check would fail.
    ASSERT_FALSE(host.schedules.empty());
    EXPECT_TRUE(host.schedules.back().empty());
}

TEST_F(LocalNotificationLogicTest, TheNextLocalTimeOfDayIsWithinTheComingDay) {
    // A target equal to now gives 0, not a whole day, while one minute past it gives 86400 - 60 =
    // 86340. From 23:30 to 19:00 it is 30 minutes to midnight plus 19 hours, 70200 seconds.
    const struct {
        int hour, minute;  // now
        int targetHour, targetMinute, targetSecond;
        int seconds;
    } cases[] = {
        {10, 0, 12, 0, 0, 2 * 3600},  {12, 0, 12, 0, 0, 0},
        {12, 1, 12, 0, 0, kDay - 60}, {23, 30, 19, 0, 0, 19 * 3600 + 30 * 60},
        {0, 0, 23, 59, 59, kDay - 1}, {19, 0, 12, 0, 30, 17 * 3600 + 30},
    };
    for (const auto& c : cases) {
        QXClock::setFixed(
            static_cast<int>(FixedTimeZone::localTime(2026, 3, 10, c.hour, c.minute)));
        EXPECT_EQ(LocalNotificationLogic::getNextLocalTimeFromNow(c.targetHour, c.targetMinute,
                                                                  c.targetSecond),
                  c.seconds)
            << c.hour << ":" << c.minute << " to " << c.targetHour << ":" << c.targetMinute;
    }
}

TEST_F(LocalNotificationLogicTest, AtNoonExactlyTheNoonReminderIsDueAtOnce) {
    QXClock::setFixed(static_cast<int>(FixedTimeZone::localTime(2026, 3, 10, 12, 0)));
    const Schedule schedule = LocalNotificationLogic::arrange({"1---a"});
    EXPECT_EQ(schedule.count(0), 1u);
    EXPECT_EQ(schedule.count(7 * 3600), 1u);
    // The 0 entry doesn't collide with another delay: two times of day, fourteen days and day 32
    // still make 17.
    EXPECT_EQ(schedule.size(), 17u);
    QXClock::setFixed(static_cast<int>(FixedTimeZone::localTime(2026, 3, 10, 19, 0)));
    const Schedule evening = LocalNotificationLogic::arrange({"1---a"});
    EXPECT_EQ(evening.count(0), 1u);
    // At 19:00 the next noon is tomorrow's, 5 hours to midnight plus 12.
    EXPECT_EQ(evening.count(17 * 3600), 1u);
}

TEST_F(LocalNotificationLogicTest, FormatNumbersTheTextsFromOne) {
    // A line break inside a text is left alone. Only the number and the dashes are put in front.
    EXPECT_EQ(LocalNotificationLogic::format({"a", "b\nc"}), (Texts{"1---a", "2---b\nc"}));
    EXPECT_TRUE(LocalNotificationLogic::format({}).empty());
    EXPECT_TRUE(LocalNotificationLogic::arrange({}).empty());
}

// A fresh runtime: no puzzle has started yet.
class NoPuzzleYetTest : public puzzletest::PuzzleTest {};

TEST_F(NoPuzzleYetTest, BackgroundingBeforeAnyPuzzleSchedulesTheGeneralMessageOnly) {
    ASSERT_EQ(GameRuntime::GetInstance()->getGameCtrl()->getRunningPuzzle(), nullptr);
    givePlayer(1, 0);
    ScheduleHost host;
    bridgetest::HostInstalled installed(&host);
    // Calls reg() directly, without a trip through the background, since this fixture never runs
    // the game.
    GameRuntime::GetInstance()->getLogicManager()->getLocalNotificationLogic()->reg();
    ASSERT_EQ(host.schedules.size(), 1u);
    ASSERT_FALSE(host.schedules[0].empty());
    for (const auto& [delay, text] : host.schedules[0]) {
        EXPECT_EQ(text, std::string("1---") + kGeneral) << delay;
    }
}

}  // namespace
