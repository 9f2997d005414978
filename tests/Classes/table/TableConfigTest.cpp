/*
 * Checks how TableConfig turns the text cells of a key and value table into strings, numbers,
 * lists and maps, and what it does with bad input. Each test builds its table in memory, loads it
 * into the shared registry and points a configuration at the slot it got. Problems show in one of
 * two ways: a missing key or an unusable table reads as empty values and leaves an error in the
 * log, while a malformed map entry ends the process. Tests that count errors therefore open a
 * LogCapture before the read that should cause them.
 */
#include "table/TableConfig.h"

#include <gtest/gtest.h>

#include "support/TableTestSupport.h"
#include "table/CTableSystem.h"

using table_test::LogCapture;

namespace {

// Loads the rows ("key\tvalue" each) as a configuration table of the game's registry. Each
// takes a fresh slot above the catalogue, so the tables other tests of this process loaded stay
// as they are.
TableConfig configOf(const std::vector<std::string>& rows) {
    // Four header lines come before the data: the column types, the column names and two lines
    // that are only placeholders here. Rows may leave out the last column, the note.
    std::string text = "int\tstring\tstring\tdescription\nid\tkey\tvalue\tnote\n-\n-\n";
    int rowId = 1;
    for (const std::string& row : rows) {
        // The row id is put in front here, so callers write only key and value, and two rows with
        // the same key still have different ids.
        text += std::to_string(rowId++) + "\t" + row + "\n";
    }
    CTableSystem* tables = Singleton<CTableSystem>::GetInstancePtr();
    int id = tables->GetNextSubTableId();
    if (id < 0) {  // the registry was never set up in this process
        // The same sizes TableManagerTest expects: 13 catalogue tables and 128 slots in all.
        tables->Initial(13, 128);
        id = tables->GetNextSubTableId();
    }
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
    // path given here is the name that the error for a missing key quotes.
    EXPECT_TRUE(tables->LoadTableFromMemory(id, "dynamic/tables/game_config.txt", text.data(),
                                            static_cast<int>(text.size())));
    TableConfig config;
    config.init(id);
    return config;
}

}  // namespace

TEST(TableConfig, ValuesInEachTypeAndTheLaterDuplicateWins) {
    // Number reads take the leading number and ignore the rest: "  42abc" gives 42, "1.25" read as
    // an int gives 1, and "abc" gives 0.
    TableConfig config = configOf({"cash\t100", "name\tWordloom", "cash\t250\tlater row wins",
                                   "ratio\t1.25", "padded\t  42abc", "negative\t-7", "word\tabc"});
    EXPECT_EQ(config.getInt("cash"), 250);
    EXPECT_EQ(config.getString("cash"), "250");
    EXPECT_EQ(config.getString("name"), "Wordloom");
    EXPECT_FLOAT_EQ(config.getFloat("ratio"), 1.25f);
    EXPECT_EQ(config.getInt("padded"), 42);
    EXPECT_EQ(config.getInt("negative"), -7);
    EXPECT_EQ(config.getInt("word"), 0);
    EXPECT_EQ(config.getInt("ratio"), 1);
}

TEST(TableConfig, ListsKeepInnerEmptyPiecesOnly) {
    // An empty piece before or between commas is kept, as 0 in a list of ints and as "" in a list
    // of strings. The one after a final comma is dropped, so "1,2," has two entries, and an empty
    // value gives an empty list and not one empty entry.
    TableConfig config =
        configOf({"gaps\t1,2,,3", "trailing\t1,2,", "empty\t", "names\t,a,b c", "one\t7"});
    EXPECT_EQ(config.getIntVec("gaps"), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(config.getIntVec("trailing"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(config.getIntVec("empty").empty());
    EXPECT_TRUE(config.getStringVec("empty").empty());
    EXPECT_EQ(config.getStringVec("names"), (std::vector<std::string>{"", "a", "b c"}));
    EXPECT_EQ(config.getIntVec("one"), (std::vector<int>{7}));
}

TEST(TableConfig, MapsReadPairsAndARepeatedKeyKeepsTheLaterValue) {
    // Commas separate the entries and a colon separates key from value. For "1:5,1:7" the second
    // entry overwrites the first, which leaves 1 with 7.
    TableConfig config = configOf({"map\t1:5,10:3", "again\t1:5,1:7", "empty\t"});
    EXPECT_EQ(config.getIntIntMap("map"), (std::map<int, int>{{1, 5}, {10, 3}}));
    EXPECT_EQ(config.getIntIntMap("again"), (std::map<int, int>{{1, 7}}));
    EXPECT_TRUE(config.getIntIntMap("empty").empty());
}

TEST(TableConfigDeathTest, AMapPieceThatIsNotAPairStops) {
    // An entry with one part, one with three, and one whose value is empty. EXPECT_DEATH runs the
    // read in a separate process, so the loop goes on to the next value.
    for (const char* value : {"1:5,7", "1:5:6", "1:"}) {
        TableConfig config = configOf({std::string("map\t") + value});
        EXPECT_DEATH(config.getIntIntMap("map"), "Error: Map item should have 2") << value;
    }
}

TEST(TableConfig, AMissingKeyReadsEmptyAndIsReportedOncePerKey) {
    TableConfig config = configOf({"present\t5"});
    // Opened after the table is loaded, so the counts below cover only the reads.
    LogCapture log;
    EXPECT_EQ(config.getString("absent"), "");
    EXPECT_EQ(config.getInt("absent"), 0);
    EXPECT_FLOAT_EQ(config.getFloat("absent"), 0.0f);
    EXPECT_TRUE(config.getIntVec("absent").empty());
    EXPECT_TRUE(config.getIntIntMap("absent").empty());
    EXPECT_EQ(config.getInt("other"), 0);
    EXPECT_EQ(config.getInt("present"), 5);
    // Five reads of "absent" in different types share one report, so the record of reported keys
    // does not depend on the type asked for.
    EXPECT_EQ(log.count("ERROR TableConfig: configuration key \"absent\" is missing from "
                        "dynamic/tables/game_config.txt"),
              1)
        << log.text();
    EXPECT_EQ(log.count("\"other\" is missing"), 1);
    // One error each for "absent" and "other"; reading "present" adds none.
    EXPECT_EQ(log.count("ERROR"), 2);
}

TEST(TableConfig, AnAbsentOrMisshapenTableGivesAnEmptyConfiguration) {
    LogCapture log;
    CTableSystem* tables = Singleton<CTableSystem>::GetInstancePtr();
    // A maximum of zero means that no earlier test in this process has set up the registry.
    // Setting it up only then leaves tables that are already loaded alone.
    if (tables->GetMaxSubTableCount() == 0) {
        tables->Initial(13, 128);
    }
    // A slot number that is never loaded with a table, which stands for the absent case.
    const int emptyId = tables->GetNextSubTableId();
    ASSERT_GE(emptyId, 0);
    TableConfig absent;
    absent.init(emptyId);
    EXPECT_EQ(absent.getInt("anything"), 0);

    // The table itself loads, but its third column is an int, and a configuration needs text
    // there. Even the key that is present then reads as empty.
    const std::string text = "int\tstring\tint\n-\n-\n-\n1\tkey\t5\n";
    const int oddId = tables->GetNextSubTableId();
    ASSERT_TRUE(
        tables->LoadTableFromMemory(oddId, "odd.txt", text.data(), static_cast<int>(text.size())));
    TableConfig misshapen;
    misshapen.init(oddId);
    EXPECT_EQ(misshapen.getString("key"), "");
    EXPECT_EQ(log.count("configuration table " + std::to_string(emptyId) + " is not loaded"), 1)
        << log.text();
    EXPECT_EQ(log.count("configuration table odd.txt needs text keys and values"), 1);
}
