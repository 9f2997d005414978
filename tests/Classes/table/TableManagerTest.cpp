/*
 * Tests how TableManager fills the table registry: from the packaged files, from downloaded copies
 * in the writable directory, and what happens when either is broken. The fixture only sets up the
 * paths; each test first places its files and then calls reload(), because that call decides which
 * copy is used. Some tables are read later than reload(), so several tests depend on when a table
 * is first asked for. Downloads that fail fall back to the package with an error in the log, while
 * a failing packaged table ends the process.
 */
#include "table/TableManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/AppConfig.h"
#include "engine/services/Files.h"
#include "support/SavedFileSettings.h"
#include "support/TableTestSupport.h"
#include "table/CTableSystem.h"

using table_test::encipherTable;
using table_test::LogCapture;

namespace {

// Gives the registry's pointer as it is, so tests compare it with nullptr before they use it. For
// a table that is still waiting to be read, this call also triggers the load.
CDataTable* table(int id) {
    return Singleton<CTableSystem>::GetInstancePtr()->GetTableById(id);
}

}  // namespace

// The packaged tables of this build, with a fresh writable directory for downloaded copies.
class TableManagerTest : public ::testing::Test {
protected:
    // Leaves out reload() on purpose of order: the tests put downloads in place first, or reload
    // twice to compare before and after.
    void SetUp() override {
        ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        eg::Files::instance().setSearchPaths({});
        ASSERT_TRUE(eg::Files::instance().setWritablePath(writable_.string()));
    }

    // Writes a file where a downloaded copy would lie, replacing an earlier one. Binary mode keeps
    // the bytes exactly as given on every platform.
    void download(const std::string& path, const std::string& content) {
        std::filesystem::create_directories((writable_ / path).parent_path());
        std::ofstream(writable_ / path, std::ios::binary) << content;
    }

    testsupport::SavedFileSettings savedFiles_;
    // Must stay above writable_, which is initialised from its path; members are built in the
    // order of their declaration.
    testsupport::TempDir dir_{"tablemanager"};
    const std::filesystem::path writable_ = dir_.path();
};

TEST_F(TableManagerTest, TheCatalogueLoadsInOrderUnderItsIds) {
    const char* const files[] = {"iap_shop",
                                 "game_config",
                                 "client_config",
                                 "local_config",
                                 "audio",
                                 "level",
                                 "chapter",
                                 "extra_word",
                                 "daily_challenge",
                                 "daily_challenge_level",
                                 "user_type",
                                 "guide",
                                 "chapter_reward_adjust"};
    ASSERT_EQ(TableManager::s_allTablePath.size(), 13u);
    for (int n = 0; n < 13; ++n) {
        // The position in the list must equal the table's id, so an entry added in the middle
        // without renumbering fails here.
        EXPECT_EQ(TableManager::s_allTablePath[n].id, n);
        EXPECT_EQ(std::string(TableManager::s_allTablePath[n].path),
                  std::string("dynamic/tables/") + files[n] + ".txt");
    }
    TableManager::getInstance()->reload();
    // Asking for each table also loads those that reload() left for later, so this loop covers the
    // whole catalogue.
    for (int id = 0; id < 13; ++id) {
        ASSERT_NE(table(id), nullptr) << id;
        EXPECT_GT(table(id)->GetRowCount(), 0) << id;
    }
    EXPECT_EQ(Singleton<CTableSystem>::GetInstancePtr()->GetMaxSubTableCount(), 128);
    EXPECT_EQ(TableManager::getInstance(), TableManager::getInstance());
}

TEST_F(TableManagerTest, AReloadPicksUpAValidDownloadedTable) {
    TableManager::getInstance()->reload();
    // The count is copied before the second reload, since that one replaces the table.
    const int packagedRows = table(TableManager::AUDIO)->GetRowCount();
    download("dynamic/tables/audio.txt",
             encipherTable("int\tstring\tstring\tstring\n-\n-\n-\n1\tui\tsounds/new.ogg\tmusic\n"));
    TableManager::getInstance()->reload();
    ASSERT_NE(table(TableManager::AUDIO), nullptr);
    EXPECT_EQ(table(TableManager::AUDIO)->GetRowCount(), 1);
    // Guards the check above it: if the package also had a single row, a count of 1 would not show
    // that the download was used.
    EXPECT_NE(packagedRows, 1);
    EXPECT_STREQ(table(TableManager::AUDIO)->GetlineById(1)[2].pString, "sounds/new.ogg");
}

TEST_F(TableManagerTest, ABrokenDownloadedTableFallsBackToThePackagedCopy) {
    TableManager::getInstance()->reload();
    const int packagedLevels = table(TableManager::LEVEL)->GetRowCount();
    const int packagedShop = table(TableManager::IAP_SHOP)->GetRowCount();
    // A list file that names the broken table; it must be gone once the fallback has taken place.
    download("dynamic/res_list.txt", "{\"tables/level.txt\":\"0\"}\n");
    download("dynamic/tables/level.txt", "not hexadecimal");
    // Deciphers, but repeats an id.
    download("dynamic/tables/iap_shop.txt", encipherTable("int\n-\n-\n-\n1\n1\n"));

    LogCapture log;
    TableManager::getInstance()->reload();
    // This check has to come before table(LEVEL) is called below, because that call reads the file
    // and writes the error. The shop table is read during reload(), so its error is already there.
    EXPECT_EQ(log.count("downloaded table dynamic/tables/level.txt"), 0)
        << "the level table enters the registry when it is first read";
    EXPECT_EQ(log.count("downloaded table dynamic/tables/iap_shop.txt does not load"), 1);
    ASSERT_NE(table(TableManager::LEVEL), nullptr);
    EXPECT_EQ(table(TableManager::LEVEL)->GetRowCount(), packagedLevels);
    EXPECT_EQ(table(TableManager::IAP_SHOP)->GetRowCount(), packagedShop);
    EXPECT_FALSE(std::filesystem::exists(writable_ / "dynamic/res_list.txt"));
    // Exactly one report, although the level table was asked for twice above: after the fallback
    // the packaged copy stays in place.
    EXPECT_EQ(log.count("ERROR TableManager: downloaded table dynamic/tables/level.txt does not "
                        "load; using the packaged copy"),
              1)
        << log.text();
}

// An empty file must be passed over silently, without the error that a broken download causes.
TEST_F(TableManagerTest, AnEmptyDownloadedFileIsNoDownload) {
    download("dynamic/tables/guide.txt", "");
    LogCapture log;
    TableManager::getInstance()->reload();
    ASSERT_NE(table(TableManager::GUIDE), nullptr);
    EXPECT_EQ(log.count("ERROR"), 0) << log.text();
}

// The daily puzzles' table is not needed by the first frame: its file is read only when the
// registry first asks whether it is ready (the frame after the start) or when it is read.
TEST_F(TableManagerTest, TheDailyPuzzlesTableIsReadOnlyAfterTheStart) {
    // A copy of the package, so that the test can rewrite a table without changing the real
    // resources.
    const std::filesystem::path package = writable_ / "package";
    std::filesystem::create_directories(package);
    std::filesystem::copy(WORDLOOM_RESOURCE_DIR "/dynamic", package / "dynamic",
                          std::filesystem::copy_options::recursive);
    eg::Files::instance().setResourceRoot(package.string());
    // Covers both ways the late read can start: through RunPendingLoads() and through the first
    // GetTableById().
    for (bool polledFirst : {true, false}) {
        // The file holds one row during reload() and two afterwards. A count of 2 therefore proves
        // that it was read after reload() returned; an early read would give 1.
        std::ofstream(package / "dynamic/tables/daily_challenge_level.txt", std::ios::binary)
            << encipherTable("int\tstring\n-\n-\n-\n1\tone\n");
        TableManager::getInstance()->reload();
        std::ofstream(package / "dynamic/tables/daily_challenge_level.txt", std::ios::binary)
            << encipherTable("int\tstring\n-\n-\n-\n1\tone\n2\ttwo\n");
        if (polledFirst) {
            Singleton<CTableSystem>::GetInstancePtr()->RunPendingLoads();
        }
        ASSERT_NE(table(TableManager::DAILY_CHALLENGE_LEVEL), nullptr) << polledFirst;
        EXPECT_EQ(table(TableManager::DAILY_CHALLENGE_LEVEL)->GetRowCount(), 2) << polledFirst;
        EXPECT_GT(table(TableManager::LEVEL)->GetRowCount(), 1000);
    }
}

// A puzzle table with "sub" columns (a downloaded one may have them) is loaded on the main
// thread, where its sub-tables take their ids.
TEST_F(TableManagerTest, APuzzleTableWithSubTablesLoadsThem) {
    // The sub-table lies in the same directory as the table that names it, and the "sub" cell
    // holds just its file name.
    download("dynamic/tables/extra_levels.txt", encipherTable("int\tstring\n-\n-\n-\n7\tseven\n"));
    download("dynamic/tables/level.txt",
             encipherTable("int\tsub\tstring\n-\n-\n-\n1\textra_levels.txt\tarm,ram\n"));
    LogCapture log;
    TableManager::getInstance()->reload();
    const CDataTable* levels = table(TableManager::LEVEL);
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->GetRowCount(), 1);
    EXPECT_STREQ(levels->GetlineById(1)[2].pString, "arm,ram");
    // After loading, the cell no longer holds the file name but the id under which the sub-table
    // was registered. That id lies above those of the catalogue, so it cannot replace one of its
    // tables.
    const int subId = levels->GetlineById(1)[1].iValue;
    EXPECT_GE(subId, TableManager::TABLE_COUNT);
    ASSERT_NE(table(subId), nullptr);
    EXPECT_STREQ(table(subId)->GetlineById(7)[1].pString, "seven");
    EXPECT_EQ(log.count("ERROR"), 0) << log.text();
}

using TableManagerDeathTest = TableManagerTest;

// The alias gives the suite a name ending in DeathTest, which makes GoogleTest run it before the
// other suites while it shares the same fixture.
TEST_F(TableManagerDeathTest, APackagedTableThatFailsStopsTheGame) {
    const std::filesystem::path package = writable_ / "package";
    std::filesystem::create_directories(package);
    std::filesystem::copy(WORDLOOM_RESOURCE_DIR "/dynamic", package / "dynamic",
                          std::filesystem::copy_options::recursive);
    // Removed from the copy only. With no download present either, reload() has no source left for
    // this table.
    std::filesystem::remove(package / "dynamic/tables/guide.txt");
    eg::Files::instance().setResourceRoot(package.string());
    // The pattern also requires the source location on the line before the error. The death
    // happens in a child process, so this test can go on and try again below.
    EXPECT_DEATH(TableManager::getInstance()->reload(),
                 "Classes/table/TableManager:[0-9]+\n.*Error: dynamic/tables/guide.txt table "
                 "init fail");
    // A broken download does not save a broken package either.
    download("dynamic/tables/guide.txt", "zz");
    EXPECT_DEATH(TableManager::getInstance()->reload(),
                 "Error: dynamic/tables/guide.txt table init fail");
}
