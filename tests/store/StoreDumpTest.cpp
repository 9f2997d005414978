/*
 * Checks the tool that prints a player's store as readable JSON. It takes a data directory, reads
 * the records through the same classes as the game, and returns either the text or an error.
 * Meanwhile the directory must stay as it was: no file created, changed or left beside the store.
 * The game's own storage object must be open and writable again afterwards, because the dump works
 * in the same process.
 */
#include "store/StoreDump.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "store/ClientStoreData.h"
#include "store/PendingIAPRecords.h"
#include "store/UserData.h"
#include "support/StoreTestSupport.h"

using testsupport::TempDir;

namespace {
class StoreDumpTest : public testsupport::StoreTest {};
}  // namespace

TEST_F(StoreDumpTest, PrintsEveryRecordOfTheDataDirectoryAsTheGameReadsIt) {
    auto records = ClientStoreData::create();
    records->getUserData()->addLevel();
    records->getUserData()->addCash(250);
    // Grants an order that was not added before, which creates and saves its record, so the dump
    // has a nested entry to show.
    records->getPendingIAPRecords()->setGranted("GPA.5", "coins");
    // A damaged value shows as the defaults the game would fall back to.
    store("GuideData", "[\"cut");

    std::string json, error;
    // The directory is the game's own, so this also covers dumping a store that the running
    // process already has open.
    ASSERT_TRUE(StoreDump::dumpDataDirectory(eg::Files::instance().writablePath(), json, error))
        << error;
    Json::Value dumped;
    ASSERT_TRUE(Json::Reader().parse(json, dumped));
    EXPECT_NE(json.find("\n   "), std::string::npos) << "indented for people to read";
    // The nine members are the whole set of records, including those with nothing stored. A record
    // added to the set changes this number.
    EXPECT_EQ(dumped.size(), 9u);
    EXPECT_EQ(dumped["UserData"]["cash"].asInt(), 250);
    EXPECT_EQ(dumped["UserData"]["level"].asInt(), 1);
    EXPECT_TRUE(dumped["PendingIAPRecords"]["GPA.5"]["granted"].asBool());
    EXPECT_EQ(dumped["GuideData"], Json::Value(Json::arrayValue));
    // Nothing was saved for the settings here, so the dump shows the defaults of a fresh record.
    EXPECT_EQ(dumped["SettingData"]["music"], true);
    EXPECT_EQ(dumped["DisplaySettingData"]["textScale"], 100);
}

TEST_F(StoreDumpTest, RefusesADirectoryWithoutAStoreOrWithAnotherOne) {
    TempDir empty("dump-empty");
    std::string json, error;
    EXPECT_FALSE(StoreDump::dumpDataDirectory(empty.path().string(), json, error));
    EXPECT_EQ(error, "no player store at " + empty.file("local.storage"));
    // SQLite creates a missing file when opened with its default flags, so the dump has to refuse
    // before that can happen.
    EXPECT_FALSE(std::filesystem::exists(empty.file("local.storage"))) << "nothing is created";

    const struct {
        const char* what;
        std::string sql;
        const char* error;
    } cases[] = {
        {"an empty file", "", "is not a readable player store"},
        {"another program's database", "CREATE TABLE notes(body TEXT);",
         "holds another program's tables; not read"},
    };
    // Both files carry the name the dump looks for, so they get past the check for a missing store
    // and must be refused for their content.
    for (const auto& c : cases) {
        TempDir other("dump-other");
        const std::string file = other.file("local.storage");
        { std::ofstream(file) << ""; }
        // The stream above lives in its own block and has closed the file by now. SQLite accepts a
        // zero-length file as an empty database, so the table can be created in it.
        if (!c.sql.empty()) {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        const std::string before = testsupport::readFile(file);
        // Both strings outlive the loop round, and a message from an earlier refusal could
        // otherwise satisfy the check below.
        error.clear();
        json.clear();
        EXPECT_FALSE(StoreDump::dumpDataDirectory(other.path().string(), json, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(json.empty());
        EXPECT_EQ(testsupport::readFile(file), before) << c.what << ": the file is unchanged";
        // Counts the directory entries: the store itself is the one allowed, so a journal or
        // write-ahead file left behind fails the check.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other.path()),
                                std::filesystem::directory_iterator()),
                  1)
            << c.what << ": nothing is added beside it";
    }
    // Checked after three refusals, since an early return is where restoring the game's store is
    // easiest to miss.
    EXPECT_TRUE(storage().isOpen()) << "the game's store is put back";
    EXPECT_FALSE(storage().isReadOnly());
}

TEST_F(StoreDumpTest, ReadsAStoreWithoutChangingItsFile) {
    auto records = ClientStoreData::create();
    records->getUserData()->addCash(9);
    TempDir copy("dump-copy");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storage().path().c_str(), &db), SQLITE_OK);
    // VACUUM INTO writes a complete single-file copy through SQLite. Copying the bytes of the open
    // database could miss pages still in its write-ahead log. The target must not already hold
    // data, which the new temporary directory ensures.
    const std::string target = "VACUUM INTO '" + copy.file("local.storage") + "';";
    ASSERT_EQ(sqlite3_exec(db, target.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Taken after the copy is finished and before the dump, so any difference later comes from the
    // dump.
    const std::string before = testsupport::readFile(copy.file("local.storage"));

    std::string json, error;
    ASSERT_TRUE(StoreDump::dumpDataDirectory(copy.path().string(), json, error)) << error;
    // The spaces around the colon belong to the indented output; the compact writer used for
    // storing would give "cash":9.
    EXPECT_NE(json.find("\"cash\" : 9"), std::string::npos) << json;
    EXPECT_EQ(testsupport::readFile(copy.file("local.storage")), before);
    EXPECT_FALSE(std::filesystem::exists(copy.file("local.storage-wal")));
}
