/*
 * Checks the registry that holds tables in numbered slots, with main tables first and sub-tables
 * after them. Initial sets how many there are of each and has to come before any load. A slot is
 * filled by a direct load, by adopting a finished table, or by a pending load that runs when the
 * slot is read or when RunPendingLoads is called. Loading a main table with a "sub" column also
 * loads the files its cells name, and each such cell ends up holding the id of its sub-table or
 * -1.
 */
#include "table/CTableSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "base/AppConfig.h"
#include "engine/services/Files.h"
#include "support/SavedFileSettings.h"
#include "support/TableTestSupport.h"

using table_test::encipherTable;
using table_test::LogCapture;

namespace {

const std::string kSmallTable = "int\tstring\n-\n-\n-\n1\tone\n2\ttwo\n";

bool loadText(CTableSystem& tables, int id, const std::string& text) {
    return tables.LoadTableFromMemory(id, "mem.txt", text.data(), static_cast<int>(text.size()));
}

}  // namespace

TEST(CTableSystem, SlotsAreCheckedAndLogged) {
    LogCapture log;
    CTableSystem tables;
    // 13 main and 128 sub-table slots make ids 0 to 140 valid, so 141 is the first one outside.
    tables.Initial(13, 128);
    EXPECT_EQ(tables.GetMaxSubTableCount(), 128);
    EXPECT_TRUE(loadText(tables, 0, kSmallTable));
    EXPECT_FALSE(loadText(tables, 0, kSmallTable));
    EXPECT_FALSE(loadText(tables, -1, kSmallTable));
    EXPECT_FALSE(tables.InitFile(141, "x.txt"));
    EXPECT_EQ(log.count("TableSystem init file faild! Id has been used: 0"), 1);
    EXPECT_EQ(log.count("TableSystem init file faild! Wrong id : -1"), 1);
    EXPECT_EQ(log.count("TableSystem init file faild! Wrong id : 141"), 1);

    ASSERT_NE(tables.GetTableById(0), nullptr);
    // The std::string on the right makes this a comparison of text; two char pointers would be
    // compared by address.
    EXPECT_EQ(tables.GetTableById(0)->GetlineById(2)[1].pString, std::string("two"));
    EXPECT_EQ(tables.GetTableById(140), nullptr);  // valid, empty: no log
    EXPECT_EQ(tables.GetTableById(141), nullptr);
    EXPECT_EQ(tables.GetTableById(-3), nullptr);
    EXPECT_EQ(log.count("TableSystem GetTableById faild! Wrong id : 141"), 1);
    EXPECT_EQ(log.count("TableSystem GetTableById faild! Wrong id : -3"), 1);
    EXPECT_EQ(log.count("GetTableById faild! Wrong id : 140"), 0);
}

TEST(CTableSystem, AFailedLoadLeavesTheSlotFreeForAnotherCopy) {
    CTableSystem tables;
    tables.Initial(2, 0);
    // Id 3 occurs twice, so the table is refused. The slot must stay empty, or the good copy
    // loaded next would be turned away as a second use of it.
    EXPECT_FALSE(loadText(tables, 1, "int\n-\n-\n-\n3\n3\n"));
    EXPECT_EQ(tables.GetTableById(1), nullptr);
    EXPECT_TRUE(loadText(tables, 1, kSmallTable));
}

TEST(CTableSystem, DestroyAndInitialStartAgain) {
    CTableSystem tables;
    tables.Initial(13, 128);
    // Sub-table ids start right after the main ones, so with 13 main slots the first is 13. Each
    // call uses up an id.
    EXPECT_EQ(tables.GetNextSubTableId(), 13);
    EXPECT_EQ(tables.GetNextSubTableId(), 14);
    ASSERT_TRUE(loadText(tables, 3, kSmallTable));
    tables.Destroy();
    // Without Initial there are no slots to number, so no id is given out.
    EXPECT_EQ(tables.GetNextSubTableId(), -1);
    tables.Initial(13, 128);
    EXPECT_EQ(tables.GetTableById(3), nullptr);
    EXPECT_EQ(tables.GetNextSubTableId(), 13);
}

// A pending load runs once, at the first read of its own slot; reads of other slots and a
// destroyed registry never run it.
TEST(CTableSystem, APendingLoadRunsAtTheFirstReadOfItsSlot) {
    CTableSystem tables;
    tables.Initial(4, 2);
    int runs = 0;
    tables.SetPendingLoad(2, [&tables, &runs] {
        ++runs;
        // The pending load puts the table into the slot itself; the registry only calls it and
        // then looks in the slot again.
        loadText(tables, 2, kSmallTable);
    });
    EXPECT_EQ(tables.GetTableById(1), nullptr);
    EXPECT_EQ(tables.GetTableById(3), nullptr);
    EXPECT_EQ(runs, 0);
    ASSERT_NE(tables.GetTableById(2), nullptr);
    EXPECT_EQ(tables.GetTableById(2)->GetRowCount(), 2);
    EXPECT_EQ(runs, 1) << "a second read finds the table in its slot";

    tables.SetPendingLoad(3, [&runs] { ++runs; });
    tables.Destroy();
    tables.Initial(4, 2);
    EXPECT_EQ(tables.GetTableById(3), nullptr);
    EXPECT_EQ(runs, 1) << "destroying the registry drops the load";

    // A load that fails leaves the slot empty, and is not tried again.
    tables.SetPendingLoad(1, [&tables, &runs] {
        ++runs;
        loadText(tables, 1, "int\n-\n-\n-\n3\n3\n");
    });
    EXPECT_EQ(tables.GetTableById(1), nullptr);
    // The first read used up the load, so the second finds an empty slot and runs nothing: runs
    // goes from 1 to 2, not to 3.
    EXPECT_EQ(tables.GetTableById(1), nullptr);
    EXPECT_EQ(runs, 2);
}

TEST(CTableSystem, PendingLoadsCanAllBeRunAtOnceInSlotOrder) {
    CTableSystem tables;
    tables.Initial(4, 0);
    std::vector<int> order;
    for (int id : {3, 0, 2}) {
        // The id is captured by value because the loop variable is gone by the time the load runs;
        // the registry and the list outlive it and are captured by reference.
        tables.SetPendingLoad(id, [&tables, &order, id] {
            order.push_back(id);
            loadText(tables, id, kSmallTable);
        });
    }
    tables.RunPendingLoads();
    // The loads were set in the order 3, 0, 2 but run by ascending slot number.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3}));
    tables.RunPendingLoads();
    EXPECT_EQ(order.size(), 3u) << "each runs once";
    for (int id : {0, 2, 3}) {
        EXPECT_NE(tables.GetTableById(id), nullptr) << id;
    }
}

// A load with a readiness check runs from RunPendingLoads only once the check says it would not
// wait (the check is asked at every call until then), and at once when its slot is read.
TEST(CTableSystem, RunningPendingLoadsLeavesTheOnesThatAreNotReady) {
    CTableSystem tables;
    tables.Initial(4, 0);
    std::vector<int> order;
    bool secondReady = false;
    int asked = 0;
    const auto load = [&tables, &order](int id) {
        return [&tables, &order, id] {
            order.push_back(id);
            loadText(tables, id, kSmallTable);
        };
    };
    // Load 1 becomes ready only when the test says so, load 2 never does, and load 3 has no check
    // and so counts as ready. The first two runs ask about load 1 and skip it, and the third asks
    // again and runs it, so asked ends at 3.
    tables.SetPendingLoad(1, load(1), [&asked, &secondReady] {
        ++asked;
        return secondReady;
    });
    tables.SetPendingLoad(2, load(2), [] { return false; });
    tables.SetPendingLoad(3, load(3));
    tables.RunPendingLoads();
    EXPECT_EQ(order, (std::vector<int>{3}));
    tables.RunPendingLoads();
    EXPECT_EQ(asked, 2);
    secondReady = true;
    tables.RunPendingLoads();
    EXPECT_EQ(order, (std::vector<int>{3, 1}));
    EXPECT_EQ(asked, 3) << "a load that ran is not asked about again";
    ASSERT_NE(tables.GetTableById(2), nullptr) << "a read does not wait for readiness";
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    tables.RunPendingLoads();
    EXPECT_EQ(order.size(), 3u);
}

// A table loaded elsewhere enters a free main slot only.
TEST(CTableSystem, AdoptsATableLoadedElsewhereIntoAFreeSlot) {
    const auto loaded = [] {
        auto table = std::make_unique<CDataTable>("made.txt", nullptr);
        EXPECT_TRUE(
            table->InitFromMemory(kSmallTable.data(), static_cast<int>(kSmallTable.size())));
        return table;
    };
    CTableSystem tables;
    tables.Initial(3, 1);
    auto table = loaded();
    // The raw pointer is taken before the move empties the unique_ptr, so that the slot can be
    // shown to hold this very object, not a copy.
    const CDataTable* made = table.get();
    EXPECT_TRUE(tables.AdoptTable(1, std::move(table)));
    EXPECT_EQ(tables.GetTableById(1), made);
    EXPECT_FALSE(tables.AdoptTable(1, loaded())) << "the slot is taken";
    EXPECT_EQ(tables.GetTableById(1), made);
    // Three main slots and one sub-table slot make 3 the last id, so 4 lies outside.
    EXPECT_FALSE(tables.AdoptTable(4, loaded()));
    EXPECT_FALSE(tables.AdoptTable(-1, loaded()));
    EXPECT_FALSE(tables.AdoptTable(2, nullptr));
    // A refused null leaves the slot empty.
    EXPECT_EQ(tables.GetTableById(2), nullptr);
}

TEST(CTableSystem, TheGameReachesOneRegistry) {
    EXPECT_EQ(Singleton<CTableSystem>::GetInstancePtr(), Singleton<CTableSystem>::GetInstancePtr());
}

TEST(CTableSystem, SafeRelativeNames) {
    for (const char* good : {"a.txt", "sub/a_b-1.TXT", "x/y/z"}) {
        EXPECT_TRUE(CTableSystem::IsSafeRelativeName(good)) << good;
    }
    // Besides absolute and parent paths, this covers empty and "." path parts, a trailing slash,
    // backslashes, colons and spaces.
    for (const char* bad :
         {"", "/etc/passwd", "../a", "a/../b", "a//b", "a\\b", "c:x", "a/", ".", "a b", "a/./b"}) {
        EXPECT_FALSE(CTableSystem::IsSafeRelativeName(bad)) << bad;
    }
    EXPECT_FALSE(CTableSystem::IsSafeRelativeName(nullptr));
}

// Builds a resource root with two loadable sub-tables, a.txt with two rows and b.txt with three,
// so a test can tell by the row count which file was loaded.
class CTableSystemSubTables : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_ / "dynamic" / "tables");
        eg::Files::instance().setResourceRoot(root_.string());
        eg::Files::instance().setSearchPaths({});
        ASSERT_TRUE(eg::Files::instance().setWritablePath((root_ / "writable").string()));
        AppConfig::SECURITY_TABLE_KEY = "test-table-key";
        std::ofstream(root_ / "dynamic/tables/a.txt") << encipherTable(kSmallTable);
        std::ofstream(root_ / "dynamic/tables/b.txt") << encipherTable(kSmallTable + "3\tthree\n");
        // Outside the table folder: a "sub" cell must never reach it.
        std::ofstream(root_ / "dynamic/secret.txt") << encipherTable(kSmallTable);
    }

    testsupport::SavedFileSettings savedFiles_;
    testsupport::TempDir dir_{"subtables"};
    // Has to follow dir_, from which it is initialised.
    const std::filesystem::path root_ = dir_.path();
};

TEST_F(CTableSystemSubTables, EachNamedCellTakesTheNextIdEvenWhenItFails) {
    LogCapture log;
    CTableSystem tables;
    tables.Initial(13, 128);
    const std::string main =
        "int\tsub\n-\n-\n-\n"
        "1\ta.txt\n"
        "2\t\n"
        "3\tmissing.txt\n"
        "4\tb.txt\n"
        "5\t../secret.txt\n"
        "6\ta.txt\n";
    ASSERT_TRUE(loadText(tables, 0, main));
    const CDataTable* table = tables.GetTableById(0);
    // Ids are handed out from 13 in row order. The empty cell takes none; the missing file uses up
    // 14 and the unsafe name 16, although both cells read -1. Row 6 names a.txt again and gets its
    // own id, 17.
    const int expected[] = {13, -1, -1, 15, -1, 17};
    for (int id = 1; id <= 6; ++id) {
        EXPECT_EQ(table->GetlineById(id)[1].iValue, expected[id - 1]) << id;
    }
    EXPECT_EQ(tables.GetTableById(15)->GetRowCount(), 3);
    // The failed table keeps its slot; the unsafe name never got one.
    ASSERT_NE(tables.GetTableById(14), nullptr);
    EXPECT_EQ(tables.GetTableById(14)->GetRowCount(), 0);
    EXPECT_EQ(tables.GetTableById(16), nullptr);
    EXPECT_EQ(log.count("TableSystem init sub file [dynamic/tables/missing.txt] faild! Initial "
                        "return False, id=14"),
              1)
        << log.text();
    EXPECT_EQ(log.count("Unsafe file name, id=16"), 1);
    // Five named cells used ids 13 to 17, failures included.
    EXPECT_EQ(tables.GetNextSubTableId(), 18);
}

TEST_F(CTableSystemSubTables, ANameTooLongToKeepIsRefusedNotCut) {
    // Cut to the longest path a table keeps, the name would open this other table.
    const std::string stem(255 - std::string(CTableSystem::SUB_TABLE_DIR).size(), 'a');
    std::ofstream(root_ / CTableSystem::SUB_TABLE_DIR / stem) << encipherTable(kSmallTable);
    LogCapture log;
    CTableSystem tables;
    tables.Initial(1, 4);
    const std::string main = "int\tsub\n-\n-\n-\n1\t" + stem + ".txt\n";
    ASSERT_TRUE(loadText(tables, 0, main));
    EXPECT_EQ(tables.GetTableById(0)->GetlineById(1)[1].iValue, -1);
    EXPECT_EQ(tables.GetTableById(1), nullptr);
    EXPECT_EQ(log.count("Unsafe file name, id=1"), 1) << log.text();
}

TEST_F(CTableSystemSubTables, IdsRunOutAndTablesWithoutSubSlotsLoadNothing) {
    LogCapture log;
    CTableSystem tables;
    // One main slot and two sub-table slots: ids 1 and 2 serve the first two rows, and the third
    // row would need id 3, which is outside.
    tables.Initial(1, 2);
    const std::string main = "int\tsub\n-\n-\n-\n1\ta.txt\n2\ta.txt\n3\ta.txt\n";
    ASSERT_TRUE(loadText(tables, 0, main));
    EXPECT_EQ(tables.GetTableById(0)->GetlineById(2)[1].iValue, 2);
    EXPECT_EQ(tables.GetTableById(0)->GetlineById(3)[1].iValue, -1);
    EXPECT_EQ(log.count("TableSystem init sub file faild! Wrong id : 3"), 1);

    CTableSystem noSubs;
    noSubs.Initial(1, 0);
    ASSERT_TRUE(loadText(noSubs, 0, main));
    // With no sub-table slots the cell reads 0, not the -1 that marks a failed sub-table.
    EXPECT_EQ(noSubs.GetTableById(0)->GetlineById(1)[1].iValue, 0);
}

TEST(CTableSystem, DroppedPendingLoadsNeverRunAndReleaseWhatTheyHeld) {
    CTableSystem tables;
    tables.Initial(4, 0);
    const auto held = std::make_shared<int>(0);
    bool ran = false;
    tables.SetPendingLoad(
        1, [held, &ran] { ran = true; }, [held] { return false; });
    // One owner is the test, the second is the copy in the load and the third is the copy in its
    // readiness check.
    EXPECT_EQ(held.use_count(), 3);
    tables.DropPendingLoads();
    // Both functions are destroyed by the drop itself, not later with the registry, so what they
    // captured is released at once.
    EXPECT_EQ(held.use_count(), 1);
    // Reading the slot is what would have started the load, so this shows that nothing is left to
    // run.
    EXPECT_EQ(tables.GetTableById(1), nullptr);
    tables.RunPendingLoads();
    EXPECT_FALSE(ran);
}
