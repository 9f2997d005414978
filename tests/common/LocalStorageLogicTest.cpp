/*
 * Checks the key and value store on top of SQLite, both through its own interface and through
 * separate connections that see what really reached the file. The store keeps keys readable and
 * values enciphered, skips saves that would change nothing, and falls back to memory when its file
 * cannot be opened. Several tests close one store by leaving a scope and open another on the same
 * path, so that the second has only the file to rely on. Failures are observed through return
 * values and captured log text.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"
#include "engine/services/Files.h"
#include "support/StoreFileFixture.h"
#include "support/TempDir.h"

using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// Reads the raw table behind a store, as another process would see it.
std::vector<std::pair<std::string, std::string>> rawRows(const std::string& path) {
    // Values come back still enciphered, and the rows are sorted by key whatever the order of
    // saving.
    std::vector<std::pair<std::string, std::string>> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM data ORDER BY key;", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // The strings are copied here because SQLite's column text is valid only until the next
        // step.
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Gives the table's creation statement as SQLite recorded it, or an empty string when there is no
// such table.
std::string tableSql(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name='data';", -1, &statement,
                       nullptr);
    std::string sql;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        sql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return sql;
}

class LocalStorageLogicTest : public testsupport::StoreFileTest {};

// Counts the commits other connections make to a database, as SQLite's data version shows
// them to this one.
class CommitWatcher {
public:
    // The version read here is the baseline, so commits made before the watcher exists are not
    // counted.
    explicit CommitWatcher(const std::string& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        last_ = version();
    }
    ~CommitWatcher() { sqlite3_close(db_); }
    // The destructor closes the connection, so a copy would lead to closing it twice.
    CommitWatcher(const CommitWatcher&) = delete;
    CommitWatcher& operator=(const CommitWatcher&) = delete;

    // Whether anything was committed since the last call.
    bool committed() {
        const int now = version();
        const bool changed = now != last_;
        // Each call moves the baseline, so a commit is reported once and the next call starts
        // afresh.
        last_ = now;
        return changed;
    }

private:
    // SQLite changes this number when another connection commits, and values are comparable only
    // within one connection, hence the one kept open in the object. Gives -1 when there is no
    // answer.
    int version() {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA data_version;", -1, &statement, nullptr);
        const int value =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }

    sqlite3* db_ = nullptr;
    int last_ = 0;
};

}  // namespace

// Saving what the table holds already (read or written before) writes nothing; anything that
// may have changed a row (a removal, a clear, a rolled-back write) makes the next save write.
TEST_F(LocalStorageLogicTest, AValueTheTableHoldsAlreadyIsNotWrittenAgain) {
    {
        // This store closes at the end of the scope, so the next one can know the value only by
        // reading it.
        LocalStorageLogic store(cipher_, dbPath());
        ASSERT_TRUE(store.setValue("kept", "stored before"));
    }
    LocalStorageLogic store(cipher_, dbPath());
    CommitWatcher watcher(dbPath());
    std::string value;
    // The read matters: it is how the second store learns what the row holds before the equal
    // save.
    ASSERT_TRUE(store.getValue("kept", value));
    EXPECT_TRUE(store.setValue("kept", "stored before"));
    EXPECT_FALSE(watcher.committed()) << "the value read is the value saved";
    EXPECT_TRUE(store.setValue("new", "one"));
    EXPECT_TRUE(watcher.committed());
    EXPECT_TRUE(store.setValue("new", "one"));
    EXPECT_FALSE(watcher.committed()) << "the value written is the value saved";
    EXPECT_TRUE(store.setValue("new", "two"));
    EXPECT_TRUE(watcher.committed());

    // Each case: "two" is saved, something happens to the row, then `saved` is saved; the
    // table must then hold `saved`.
    const struct {
        const char* what;
        std::function<void()> disturb;
        const char* saved;
    } cases[] = {
        {"removed", [&store] { store.remove("new"); }, "two"},
        {"cleared", [&store] { store.clear(); }, "two"},
        {"rolled back",
         [&store] {
             // After the rollback the row holds "two" again. A store that still remembered "three"
             // would skip the next save of "three" and leave "two" in the table.
             store.begin();
             store.setValue("new", "three");
             store.rollback();
         },
         "three"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(store.setValue("new", "two")) << c.what;
        c.disturb();
        ASSERT_TRUE(store.setValue("new", c.saved)) << c.what;
        std::string stored;
        // Reads through another connection, so the result does not depend on what the store
        // remembers. If the row is missing, the text stays empty and the comparison fails.
        for (const auto& [key, hex] : rawRows(dbPath())) {
            if (key == "new") {
                ASSERT_TRUE(cipher_.decrypt(hex, stored));
            }
        }
        EXPECT_EQ(stored, c.saved) << c.what;
    }
}

TEST_F(LocalStorageLogicTest, KeysArePlainAndValuesEncipheredHexInTheExactSchema) {
    {
        // The scope closes the store before the file is examined from outside.
        LocalStorageLogic store(cipher_, dbPath());
        ASSERT_TRUE(store.isOpen());
        store.setValue("UserData", "{\"cash\":5}\n");
        store.setValue("SettingData", "{\"music\":true}\n");
    }
    EXPECT_EQ(tableSql(dbPath()), "CREATE TABLE data(key TEXT PRIMARY KEY,value TEXT)");
    auto rows = rawRows(dbPath());
    ASSERT_EQ(rows.size(), 2u);
    // Saved second but listed first, because the rows are sorted by key.
    EXPECT_EQ(rows[0].first, "SettingData");
    // Equal key and text give equal digits, so a value's stored form does not depend on what was
    // enciphered before it.
    EXPECT_EQ(rows[0].second, cipher_.encrypt("{\"music\":true}\n"));
    EXPECT_EQ(rows[1].first, "UserData");
    EXPECT_EQ(rows[1].second, cipher_.encrypt("{\"cash\":5}\n"));
}

TEST_F(LocalStorageLogicTest, ValuesSurviveReopeningAndRemoveAndClearDeleteRows) {
    {
        LocalStorageLogic store(cipher_, dbPath());
        store.setValue("a", "first value");
        store.setValue("b", "second value");
        store.setValue("c", "third value");
    }
    LocalStorageLogic store(cipher_, dbPath());
    std::string value;
    ASSERT_TRUE(store.getValue("b", value));
    EXPECT_EQ(value, "second value");

    // A removed key must be gone for the store itself as well as from the table, where "a" and "c"
    // remain.
    store.remove("b");
    EXPECT_FALSE(store.getValue("b", value));
    EXPECT_TRUE(store.getValue("a", value));
    EXPECT_EQ(rawRows(dbPath()).size(), 2u);

    store.clear();
    EXPECT_FALSE(store.getValue("a", value));
    EXPECT_TRUE(rawRows(dbPath()).empty());
}

TEST_F(LocalStorageLogicTest, MissingKeyIsNoValueAndLoggedAsNull) {
    // Capturing begins before the store opens, so the exact comparison below also requires that
    // opening logs nothing.
    LogCapture log(dir_.file("log.txt"));
    LocalStorageLogic store(cipher_, dbPath());
    std::string value = "kept";
    EXPECT_FALSE(store.getValue("UserData", value));
    EXPECT_EQ(log.text(), "INFO LocalStorageLogic: text is null when the value is got\n");
}

TEST_F(LocalStorageLogicTest, StoredTextThatIsNotHexIsNoValue) {
    { LocalStorageLogic store(cipher_, dbPath()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // The rows are inserted directly because the store enciphers whatever it saves. They cover an
    // odd number of digits, uppercase digits and letters outside the hexadecimal range.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO data VALUES('odd','abc');"
                           "INSERT INTO data VALUES('upper','ABCD');"
                           "INSERT INTO data VALUES('nonhex','zz00');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log(dir_.file("log.txt"));
    LocalStorageLogic store(cipher_, dbPath());
    for (const char* key : {"odd", "upper", "nonhex"}) {
        // A fresh string for each key; the log keeps growing, so each message is searched for by
        // its key.
        std::string value;
        EXPECT_FALSE(store.getValue(key, value)) << key;
        EXPECT_NE(log.text().find(std::string("ERROR LocalStorageLogic: the stored value of key ") +
                                  key + " is not hexadecimal text"),
                  std::string::npos)
            << key;
    }
}

TEST_F(LocalStorageLogicTest, EmptyPathIsAnInMemoryStore) {
    // An empty path is a deliberate choice of memory and gives a usable store under SQLite's own
    // name for such a database.
    LocalStorageLogic store(cipher_, "");
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.path(), ":memory:");
    store.setValue("k", "v");
    std::string value;
    ASSERT_TRUE(store.getValue("k", value));
    EXPECT_EQ(value, "v");
}

TEST_F(LocalStorageLogicTest, UnopenableDatabaseFallsBackToMemory) {
    // SQLite creates a missing file but not a missing folder, so opening this path fails.
    const std::string unopenable = dir_.file("missing-folder/local.storage");
    LogCapture log(dir_.file("log.txt"));

    LocalStorageLogic store(cipher_, unopenable);
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.path(), ":memory:");
    EXPECT_TRUE(store.isFallback());
    const std::string logged = log.text();
    // Searching backwards from position 0 can match only at the start, so the initialization error
    // has to be the first thing logged.
    EXPECT_EQ(logged.rfind("ERROR LocalStorageLogic: error happens when db is initialized.\n", 0),
              0u)
        << logged;
    EXPECT_NE(logged.find("ERROR LocalStorageLogic: the local storage is kept in memory"),
              std::string::npos);

    // The replacement store works like any other, but nothing may appear at the requested path.
    EXPECT_TRUE(store.setValue("k", "v"));
    std::string value;
    EXPECT_TRUE(store.getValue("k", value));
    EXPECT_FALSE(std::filesystem::exists(unopenable));
}

TEST_F(LocalStorageLogicTest, InitRunsOnceUntilFreedAndAClosedStoreDoesNothing) {
    LocalStorageLogic store(cipher_, dbPath());
    store.setValue("k", "v");
    // The store is open already, so this call must neither switch databases nor create the second
    // file.
    store.init(dir_.file("other.storage"));
    EXPECT_EQ(store.path(), dbPath());
    EXPECT_FALSE(std::filesystem::exists(dir_.file("other.storage")));

    store.free();
    EXPECT_FALSE(store.isOpen());
    std::string value;
    EXPECT_FALSE(store.getValue("k", value));
    // Calls on a closed store are ignored; the store opened next on the same file must still find
    // "v".
    store.setValue("k", "changed");
    store.remove("k");
    // Stays open to the end of the test, so it can also show that later writes to the other
    // database leave this one alone.
    LocalStorageLogic reopened(cipher_, dbPath());
    ASSERT_TRUE(reopened.getValue("k", value));
    EXPECT_EQ(value, "v");

    // Once closed, the store may be opened again on another database.
    store.init(dir_.file("other.storage"));
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.path(), dir_.file("other.storage"));
    // The new database is empty, so finding "k" here would mean something was carried over from
    // the first.
    EXPECT_FALSE(store.getValue("k", value));
    store.setValue("k", "other");
    ASSERT_TRUE(reopened.getValue("k", value));
    EXPECT_EQ(value, "v");
}

TEST_F(LocalStorageLogicTest, FailedWritesAndRemovalsAreLoggedAsErrorsAndChangeNothing) {
    LocalStorageLogic store(cipher_, dbPath());
    store.setValue("k", "before");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    // The exclusive transaction holds SQLite's lock until the rollback below, so the store's write
    // and removal both fail meanwhile.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // The inner scope limits the capture to the two failing calls.
        LogCapture log(dir_.file("log.txt"));
        store.setValue("k", "after");
        store.remove("k");
        const std::string logged = log.text();
        EXPECT_NE(logged.find("ERROR LocalStorageLogic: error happens when the value is set\n"),
                  std::string::npos)
            << logged;
        EXPECT_NE(logged.find("ERROR LocalStorageLogic: error happens when the value is removed\n"),
                  std::string::npos)
            << logged;
    }
    // The lock has to go before the final read, which must find the row as it was before both
    // failed calls.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    std::string value;
    ASSERT_TRUE(store.getValue("k", value));
    EXPECT_EQ(value, "before");
}
