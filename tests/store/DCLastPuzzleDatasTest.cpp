#include "store/DCLastPuzzleDatas.h"

#include "store/LastPuzzleData.h"
#include "support/StoreTestSupport.h"

namespace {
class DCLastPuzzleDatasTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(DCLastPuzzleDatasTest, SavingADayLeavesTheRegularStateUntouched) {
    auto regular = LastPuzzleData::create();
    regular->setLevel(21);
    regular->setFoundWords({"rain"});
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
    days->setPuzzleData("20240301", LastPuzzleData::createEntry(2, {}, 1));

    auto loaded = DCLastPuzzleDatas::create();
    loaded->load();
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

    loaded->setPuzzleData("20240305", nullptr);
    auto again = DCLastPuzzleDatas::create();
    again->load();
    EXPECT_EQ(again->getPuzzleData("20240305"), nullptr);
    EXPECT_NE(again->getPuzzleData("20240301"), nullptr);
}

TEST_F(DCLastPuzzleDatasTest, ResetRemovesOnlyTheStoredValue) {
    auto days = DCLastPuzzleDatas::create();
    days->setPuzzleData("20240301", LastPuzzleData::createEntry(1, {"cat"}, 0));
    days->reset();
    EXPECT_EQ(stored("DCLastPuzzleDatas"), "<none>");
    ASSERT_NE(days->getPuzzleData("20240301"), nullptr);
}

TEST_F(DCLastPuzzleDatasTest, UnreadableDaysReadAsEmpty) {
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
        days->setPuzzleData("20230101", LastPuzzleData::createEntry(1, {}, 0));
        days->parse(value);
        EXPECT_EQ(days->getPuzzleData("20230101"), nullptr) << c.json;
        EXPECT_EQ(days->toJSON()["date2PuzzleData"].size(), c.days) << c.json;
    }
}
