/*
 * Covers the two kinds of unfinished puzzle state. One made by create() is tied to the stored key
 * and saves on every setter call, while one made by createEntry() lives in memory and leaves that
 * key alone, even on reset. Both share the same setters and parsing, so the tests compare the
 * stored text before and after using an entry.
 */
#include "store/LastPuzzleData.h"

#include "support/StoreTestSupport.h"

namespace {
class LastPuzzleDataTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(LastPuzzleDataTest, TheRegularStateSavesAtEveryChange) {
    auto state = LastPuzzleData::create();
    // A fresh state has no level yet and counts as not valid, which is also what reset() must
    // bring back.
    EXPECT_FALSE(state->isValid());
    state->setLevel(14);
    state->setFoundWords({"tone", "note"});
    state->setHintedCount(2);
    EXPECT_EQ(stored("LastPuzzleData"),
              "{\"foundWords\":[\"tone\",\"note\"],\"hintedCount\":2,\"level\":14}\n");

    auto loaded = LastPuzzleData::create();
    loaded->load();
    EXPECT_TRUE(loaded->isValid());
    EXPECT_EQ(loaded->getFoundWords(), (std::vector<std::string>{"tone", "note"}));

    loaded->reset();
    EXPECT_FALSE(loaded->isValid());
    EXPECT_TRUE(loaded->getFoundWords().empty());
    EXPECT_EQ(stored("LastPuzzleData"), "<none>");
}

TEST_F(LastPuzzleDataTest, TheWholeStateIsSetAndStoredAtOnce) {
    auto state = LastPuzzleData::create();
    state->setState(14, {"tone"}, 1);
    // The second call replaces all three members, so neither the word "tone" nor the hint count of
    // 1 may remain.
    state->setState(15, {"ant", "tan"}, 0);
    EXPECT_EQ(stored("LastPuzzleData"),
              "{\"foundWords\":[\"ant\",\"tan\"],\"hintedCount\":0,\"level\":15}\n");
    EXPECT_EQ(state->getLevel(), 15);

    auto entry = LastPuzzleData::createEntry(2, {"ant"}, 1);
    entry->setState(3, {"net"}, 2);
    EXPECT_EQ(entry->getFoundWords(), std::vector<std::string>{"net"});
    EXPECT_EQ(stored("LastPuzzleData"),
              "{\"foundWords\":[\"ant\",\"tan\"],\"hintedCount\":0,\"level\":15}\n")
        << "an entry stores nothing";
}

TEST_F(LastPuzzleDataTest, AnEntryNeverTouchesTheStoredRegularState) {
    auto regular = LastPuzzleData::create();
    regular->setLevel(3);
    // Taken after the regular state has saved level 3, so that any write or removal by the entry
    // changes the comparison.
    const std::string before = stored("LastPuzzleData");

    auto entry = LastPuzzleData::createEntry(2, {"ant"}, 1);
    EXPECT_TRUE(entry->isValid());
    entry->setLevel(4);
    entry->setFoundWords({"ant", "tan"});
    entry->setHintedCount(0);
    entry->reset();
    EXPECT_EQ(stored("LastPuzzleData"), before);
    EXPECT_FALSE(entry->isValid());
}

TEST_F(LastPuzzleDataTest, MissingOrUnreadableMembersReadAsZero) {
    Json::Value value;
    ASSERT_TRUE(
        Json::Reader().parse("{\"level\":9,\"foundWords\":\"tone\",\"hintedCount\":[1]}", value));
    // Starts with nonzero members so that the empty list and the 0 must come from parse. The bad
    // types of foundWords and hintedCount do not spoil the readable level of 9.
    auto state = LastPuzzleData::createEntry(5, {"old"}, 3);
    state->parse(value);
    EXPECT_EQ(state->getLevel(), 9);
    EXPECT_TRUE(state->getFoundWords().empty());
    EXPECT_EQ(state->getHintedCount(), 0);
}
