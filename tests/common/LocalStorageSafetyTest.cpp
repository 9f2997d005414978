// The store against files it did not write, other connections holding locks, and writes that
// must land together.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"
#include "support/StoreFileFixture.h"
#include "support/TempDir.h"

using testsupport::LogCapture;
using testsupport::TempDir;

namespace fs = std::filesystem;

namespace {

// Works on the file through a connection of its own, closed again before returning, so a test can
// prepare or alter it behind the store's back. ASSERT_EQ returns only from this helper: a failed
// open marks the test as failed, but the caller carries on.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// Reads the first column of the first row through a separate connection, so it sees only what has
// been committed to the file. The result -1 means the query could not be prepared or gave no row,
// which keeps that apart from a real count of 0.
int countRows(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file is not brought into being by the check itself.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int(statement, 0);
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is open. Finalizing a null statement does nothing, so a failed prepare needs no
    // branch of its own.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

// The files beside the store whose names start with "local.storage." (moved-aside copies).
std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // With position 0 rfind can match only at the start, which makes this a prefix test.
        if (name.rfind("local.storage.", 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class LocalStorageSafetyTest : public testsupport::StoreFileTest {};

}  // namespace

TEST_F(LocalStorageSafetyTest, FileThatIsNotThisStoreIsMovedAsideUnchanged) {
    const std::string garbage(4096, '\0');
    // Each case builds a file at the store's path and gives the word expected in the moved file's
    // name: a working SQLite database with other tables or columns is "foreign", bytes that are no
    // database are "damaged".
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* aside;
    } cases[] = {
        {"another program's tables",
         [](const std::string& path) {
             runSql(path,
                    "CREATE TABLE accounts(id INTEGER, owner TEXT);"
                    "INSERT INTO accounts VALUES(1,'someone');");
         },
         "foreign"},
        {"a data table of other columns",
         [](const std::string& path) { runSql(path, "CREATE TABLE data(a INTEGER, b BLOB);"); },
         "foreign"},
        {"zero-filled", [&](const std::string& path) { testsupport::writeFile(path, garbage); },
         "damaged"},
        {"text", [](const std::string& path) { testsupport::writeFile(path, "player notes\n"); },
         "damaged"},
    };
    for (const auto& c : cases) {
        // Clears away the previous case's store and moved copy, which would otherwise break the
        // count of exactly one below.
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        c.make(dbPath());
        const std::string original = testsupport::readFile(dbPath());
        // Capturing starts before the store is built, so the message about the move cannot be
        // missed.
        LogCapture log(dir_.file("log.txt"));
        {
            // The scope ends the store before the files are inspected. It must keep the path it
            // was given and accept a write there, so a fresh database has to take the place of the
            // file that was moved.
            LocalStorageLogic store(cipher_, dbPath());
            EXPECT_EQ(store.path(), dbPath()) << c.what;
            EXPECT_TRUE(store.setValue("UserData", "{}")) << c.what;
        }
        const auto aside = asideFiles(dir_.path());
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_NE(aside[0].filename().string().find(c.aside), std::string::npos) << c.what;
        EXPECT_EQ(testsupport::readFile(aside[0].string()), original) << c.what;
        EXPECT_NE(log.text().find("it was moved unchanged to " + aside[0].string()),
                  std::string::npos)
            << c.what << ": " << log.text();
        EXPECT_EQ(countRows(dbPath(), "SELECT count(*) FROM data;"), 1) << c.what;
    }
}

TEST_F(LocalStorageSafetyTest, ReadOnlyOpenChangesNothingAndRefusesForeignFiles) {
    // These are the key and value columns the store accepts, unlike data(a, b) in the test above,
    // which is moved aside.
    runSql(dbPath(), "CREATE TABLE data(key TEXT PRIMARY KEY,value TEXT);");
    {
        LocalStorageLogic writer(cipher_, dbPath());
        ASSERT_TRUE(writer.setValue("UserData", "{\"level\":4}"));
    }
    const std::string before = testsupport::readFile(dbPath());
    LocalStorageLogic store(cipher_, "");
    std::string error;
    ASSERT_TRUE(store.openReadOnly(dbPath(), error)) << error;
    std::string value;
    ASSERT_TRUE(store.getValue("UserData", value));
    EXPECT_EQ(value, "{\"level\":4}");
    // A write to a store opened read-only must report false. The store is then freed before the
    // bytes are compared, so whatever closing might do to the file is covered too.
    EXPECT_FALSE(store.setValue("UserData", "{}"));
    store.free();
    EXPECT_EQ(testsupport::readFile(dbPath()), before);

    const std::string foreign = dir_.file("foreign.storage");
    runSql(foreign, "CREATE TABLE notes(body TEXT);");
    const std::string foreignBytes = testsupport::readFile(foreign);
    // The same object is used again after free(). A refused open leaves it closed, and the foreign
    // file stays where it is with the same bytes, whereas the constructor in the first test moves
    // such a file aside.
    EXPECT_FALSE(store.openReadOnly(foreign, error));
    EXPECT_NE(error.find("another program's tables"), std::string::npos) << error;
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(testsupport::readFile(foreign), foreignBytes);
    // A "-wal" file would show that the open had put the database to use in write-ahead mode, a
    // side effect that leaves the main file's bytes alone.
    EXPECT_FALSE(fs::exists(foreign + "-wal"));
}

TEST_F(LocalStorageSafetyTest, WriteWaitsForAnotherConnectionsShortLock) {
    LocalStorageLogic store(cipher_, dbPath());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. The thread
    // gives it up after 300 ms, so a setValue started in that time can succeed only by waiting.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    const bool saved = store.setValue("UserData", "{\"cash\":7}");
    // The thread still uses the connection, so it has to finish before the close. Destroying a
    // joinable std::thread would also end the whole program.
    release.join();
    sqlite3_close(other);
    EXPECT_TRUE(saved);
    std::string value;
    EXPECT_TRUE(store.getValue("UserData", value));
}

// The lock is held by the thread that calls setValue, so nothing can release it meanwhile: the
// store's wait must run out and end in false, with SQLite's message in the log. After the rollback
// the same store writes again, which shows that a failed write leaves it usable.
TEST_F(LocalStorageSafetyTest, WriteThatCannotGetTheLockReportsFailure) {
    LocalStorageLogic store(cipher_, dbPath());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log(dir_.file("log.txt"));
    EXPECT_FALSE(store.setValue("UserData", "{}"));
    EXPECT_NE(log.text().find("database is locked"), std::string::npos) << log.text();
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.setValue("UserData", "{}"));
}

TEST_F(LocalStorageSafetyTest, TransactionLandsWholeOrNotAtAll) {
    LocalStorageLogic store(cipher_, dbPath());
    ASSERT_TRUE(store.begin());
    store.setValue("a", "1");
    ASSERT_TRUE(store.begin());  // nested: joins the outer one
    store.setValue("b", "2");
    // Pairs with the nested begin, so it succeeds but leaves the outer transaction open. The
    // separate connection therefore counts 0 rows, and the rollback discards "b" as well as "a",
    // although "b" was set inside the inner pair.
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(countRows(dbPath(), "SELECT count(*) FROM data;"), 0) << "not visible before commit";
    store.rollback();
    std::string value;
    EXPECT_FALSE(store.getValue("a", value));
    EXPECT_FALSE(store.getValue("b", value));

    ASSERT_TRUE(store.begin());
    store.setValue("a", "1");
    store.setValue("b", "2");
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(countRows(dbPath(), "SELECT count(*) FROM data;"), 2);
}

TEST_F(LocalStorageSafetyTest, UnreadableValueIsCopiedOnceWithItsTime) {
    LocalStorageLogic store(cipher_, dbPath());
    // The row is slipped in while the store is open. The store must be built first, since its
    // constructor provides the data table this INSERT needs.
    runSql(dbPath(), "INSERT INTO data VALUES('UserData','not hex at all');");
    std::string value;
    // A row whose value cannot be decoded is told apart from a key without a row, so a caller can
    // keep the damaged text instead of taking it for a new player's empty slot.
    EXPECT_EQ(store.lookup("UserData", value), LocalStorageLogic::Lookup::Unreadable);
    EXPECT_EQ(store.lookup("Other", value), LocalStorageLogic::Lookup::Absent);
    std::string where;
    ASSERT_TRUE(store.keepCopy("UserData", where));
    EXPECT_EQ(where, "table backup of " + dbPath());
    // Keeping the same value again succeeds but adds no second row, so the call can be repeated.
    ASSERT_TRUE(store.keepCopy("UserData", where));
    EXPECT_EQ(countRows(dbPath(),
                        "SELECT count(*) FROM backup WHERE key='UserData' AND "
                        "value='not hex at all' AND time>1700000000;"),
              1);
    // Replacing the unreadable value leaves its copy in place and adds none.
    store.setValue("UserData", "{}");
    EXPECT_EQ(countRows(dbPath(), "SELECT count(*) FROM backup;"), 1);
}
