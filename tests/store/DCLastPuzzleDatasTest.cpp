/*
 * Checks the saved puzzle states of the daily challenges, one entry for each date, as they are
 * set, stored, reloaded and pruned. Entries from createEntry() are detached: changing one writes
 * nothing, and setPuzzleData() is what puts a state into the set and stores the set. Saving a day
 * also drops other days whose recorded progress has passed their state, so the pruning tests take
 * the progress and the states from one ClientStoreData.
 */
#include "store/DCLastPuzzleDatas.h"

#include "store/ClientStoreData.h"
#include "store/DailyChallengeData.h"
#include "store/LastPuzzleData.h"
#include "support/StoreTestSupport.h"

namespace {
class DCLastPuzzleDatasTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(DCLastPuzzleDatasTest, SavingADayLeavesTheRegularStateUntouched) {
    auto regular = LastPuzzleData::create();
    regular->setLevel(21);
    regular->setFoundWords({"rain"});
    // Taken after the regular state is saved, so that a daily entry written under the regular key
    // would show as a difference.
    const std::string before = stored("LastPuzzleData");

    auto days = DCLastPuzzleDatas::create();
    auto entry = LastPuzzleData::createEntry(2, {"sun", "nut"}, 1);
    days->setPuzzleData("20240301", entry);
    days->setPuzzleData("20240302", LastPuzzleData::createEntry(1, {}, 0));
    entry->setHintedCount(5);  // the day keeps what was handed over

    EXPECT_EQ(stored("LastPuzzleData"), before);
    EXPECT_EQ(stored("DCLastPuzzleDatas"),
              "{\"date2PuzzleData\":{\"20240301\":{\"foundWords\":[\"sun\",\"nut\"],"
              "\"hintedCount\":1,\"level\":2},\"20240302\":{\"foundWords\":[],\"hintedCount\":0,"
              "\"level\":1}}}\n");
    EXPECT_EQ(days->getPuzzleData("20240301")->getHintedCount(), 1);
}

TEST_F(DCLastPuzzleDatasTest, EachDayResumesOnItsOwn) {
    auto days = DCLastPuzzleDatas::create();
    days->setPuzzleData("20240301", LastPuzzleData::createEntry(1, {"cat"}, 0));
    days->setPuzzleData("20240305", LastPuzzleData::createEntry(3, {"dog", "god"}, 2));
    // A second state for the same date replaces the first outright: level 2 with one hint and no
    // words, not a merge with "cat".
    days->setPuzzleData("20240301", LastPuzzleData::createEntry(2, {}, 1));

    auto loaded = DCLastPuzzleDatas::create();
    loaded->load();
    // A date without a state gives null, so callers must check before they use the result.
    EXPECT_EQ(loaded->getPuzzleData("20240309"), nullptr);
    ASSERT_NE(loaded->getPuzzleData("20240301"), nullptr);
    EXPECT_EQ(loaded->getPuzzleData("20240301")->getLevel(), 2);
    EXPECT_EQ(loaded->getPuzzleData("20240301")->getHintedCount(), 1);
    ASSERT_NE(loaded->getPuzzleData("20240305"), nullptr);
    EXPECT_EQ(loaded->getPuzzleData("20240305")->getFoundWords(),
              (std::vector<std::string>{"dog", "god"}));

    // A loaded entry is still an entry: changing it writes nothing.
    const std::string before = stored("LastPuzzleData");
    loaded->getPuzzleData("20240305")->setHintedCount(0);
    EXPECT_EQ(stored("LastPuzzleData"), before);

    // Setting null removes the day, and the removal is stored at once: a newly loaded record no
    // longer has it, while the other day remains.
    loaded->setPuzzleData("20240305", nullptr);
    auto again = DCLastPuzzleDatas::create();
    again->load();
    EXPECT_EQ(again->getPuzzleData("20240305"), nullptr);
    EXPECT_NE(again->getPuzzleData("20240301"), nullptr);
}

// After reset() the states are still in memory though the stored value is gone, so the object and
// the storage differ until the next save.
TEST_F(DCLastPuzzleDatasTest, ResetRemovesOnlyTheStoredValue) {
    auto days = DCLastPuzzleDatas::create();
    days->setPuzzleData("20240301", LastPuzzleData::createEntry(1, {"cat"}, 0));
    days->reset();
    EXPECT_EQ(stored("DCLastPuzzleDatas"), "<none>");
    ASSERT_NE(days->getPuzzleData("20240301"), nullptr);
}

TEST_F(DCLastPuzzleDatasTest, UnreadableDaysReadAsEmpty) {
    // `days` is how many dates remain after parsing. A container of the wrong type gives none, but
    // a date whose value is not an object, such as 7, still counts as a day.
    const struct {
        const char* json;
        std::size_t days;
    } cases[] = {
        {"{}", 0},
        {"{\"date2PuzzleData\":[1,2]}", 0},
        {"{\"date2PuzzleData\":{\"20240301\":7}}", 1},
        {"[]", 0},
    };
    for (const auto& c : cases) {
        Json::Value value;
        ASSERT_TRUE(Json::Reader().parse(c.json, value)) << c.json;
        auto days = DCLastPuzzleDatas::create();
        // This day is set first to show that parse() replaces the set instead of adding to it,
        // even when the input is unreadable.
        days->setPuzzleData("20230101", LastPuzzleData::createEntry(1, {}, 0));
        days->parse(value);
        EXPECT_EQ(days->getPuzzleData("20230101"), nullptr) << c.json;
        EXPECT_EQ(days->toJSON()["date2PuzzleData"].size(), c.days) << c.json;
    }
}

TEST_F(DCLastPuzzleDatasTest, SavingDropsTheStatesNoDayCanResume) {
    auto store = ClientStoreData::create();
    auto progress = store->getDailyChallengeData();
    auto days = store->getDCLastPuzzleDatas();
    // A state is dropped when its level is below the day's current level: 5 against 6 and 2
    // against 3 go, 2 against 2 stays. A day without progress has level 0, so its state at level 1
    // stays as well.
    const struct {
        const char* date;
        int dayLevel;    // the day's current level
        int stateLevel;  // the level of its saved state
        bool kept;
    } cases[] = {
        {"20240301", 6, 5, false},  // all five levels cleared
        {"20240302", 3, 2, false},  // level 2 finished since
        {"20240303", 2, 2, true},   // level 2 in progress
        {"20240304", 0, 1, true},   // no progress recorded for the day
    };
    // Each save spares its own day and prunes the others, so the last row is first judged by the
    // save of 20240310 below.
    for (const auto& c : cases) {
        progress->setLevel(c.date, c.dayLevel);
        days->setPuzzleData(c.date, LastPuzzleData::createEntry(c.stateLevel, {"sun"}, 0));
    }
    // The day just saved is kept whatever the progress says; the others follow their day.
    days->setPuzzleData("20240310", LastPuzzleData::createEntry(1, {"nut"}, 0));
    for (const auto& c : cases) {
        EXPECT_EQ(days->getPuzzleData(c.date) != nullptr, c.kept) << c.date;
    }
    auto loaded = DCLastPuzzleDatas::create();
    loaded->load();
    EXPECT_NE(loaded->getPuzzleData("20240303"), nullptr);
    EXPECT_NE(loaded->getPuzzleData("20240310"), nullptr);
    // The three are 20240303, 20240304 and 20240310; counting them after a reload shows that the
    // pruning reached the storage as well.
    EXPECT_EQ(loaded->toJSON()["date2PuzzleData"].size(), 3u);
}

// Going from day 10 to day 200 must not make the stored text grow. When a day ends, its progress
// is 6 and its level 5 state is still there; the first save of the next day removes it. At the end
// of each day one entry is therefore left, with the same words and hints.
TEST_F(DCLastPuzzleDatasTest, TheStoredStatesStayTheSameSizeAsDaysGoBy) {
    auto store = ClientStoreData::create();
    auto progress = store->getDailyChallengeData();
    auto days = store->getDCLastPuzzleDatas();
    std::size_t sizeAfterTenDays = 0;
    for (int day = 1; day <= 200; ++day) {
        // 1000 + day runs from 1001 to 1200, so the key has eight characters throughout and cannot
        // change the size. The keys need not be real dates.
        const std::string date = "2024" + std::to_string(1000 + day);
        for (int level = 1; level <= 5; ++level) {
            progress->setLevel(date, level);
            days->setPuzzleData(date, LastPuzzleData::createEntry(level, {"sun", "nut"}, 1));
        }
        progress->setLevel(date, 6);
        if (day == 10) {
            sizeAfterTenDays = stored("DCLastPuzzleDatas").size();
        }
    }
    EXPECT_EQ(stored("DCLastPuzzleDatas").size(), sizeAfterTenDays);
}
