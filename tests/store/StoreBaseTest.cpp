/*
 * Tests the shared save, load and reset path of stored records down to the bytes in the database.
 * A record becomes compact JSON, is enciphered with the storage key and fills one row under its
 * name; loading runs the same steps backwards and leaves memory alone if one fails. The helpers
 * use their own SQLite connections to see or plant raw values, since the storage object would
 * decipher them. Log text is compared whole, so an extra line fails a test as a missing one does.
 */
#include <sqlite3.h>

#include "common/SecurityLogic.h"
#include "network/GameNetwork.h"
#include "store/SettingData.h"
#include "support/RawStoreRow.h"
#include "support/StoreTestSupport.h"

using testsupport::LogCapture;
using testsupport::NoteRecord;
using testsupport::TempDir;

namespace {

class StoreBaseTest : public testsupport::StoreTest {
protected:
    // The raw value column of `key`, or "<none>", and the number of rows with that key.
    std::pair<std::string, int> rawRow(const std::string& key) {
        // A separate read-only connection sees what has been committed to the file and cannot
        // alter the store under test.
        sqlite3* db = nullptr;
        sqlite3_open_v2(storage().path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key=?;", -1, &statement, nullptr);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key, so the binding does not
        // depend on how long the string lives.
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::pair<std::string, int> row{"<none>", 0};
        // Reads on to the last row instead of stopping at the first, because the count is what
        // reveals a duplicate key.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            row.first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            ++row.second;
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return row;
    }

    void writeRaw(const std::string& key, const std::string& value) {
        sqlite3* db = nullptr;
        // The ASSERT macros return from the function without a value, so this helper has to stay
        // void.
        ASSERT_EQ(sqlite3_open(storage().path().c_str(), &db), SQLITE_OK);
        testsupport::writeRawRow(db, key, value);
        sqlite3_close(db);
    }

    // Gives the expected raw text for a key. Comparing it with a stored row works because the same
    // key and text give the same result each time.
    static std::string encipher(const std::string& key, const std::string& text) {
        SecurityLogic cipher;
        cipher.setKey(key);
        return cipher.encrypt(text);
    }
};

}  // namespace

TEST_F(StoreBaseTest, StoresCompactJsonEncipheredWithTheStorageKeyAndReadsSpacesBack) {
    NoteRecord saved;
    // Leading, doubled and trailing spaces, a tab and quotes are the characters that trimming or
    // careless escaping would change.
    saved.text = "  two  spaces, a tab\t and \"quotes\" ";
    saved.count = 42;
    saved.save();

    const std::string compact =
        "{\"count\":42,\"text\":\"  two  spaces, a tab\\t and \\\"quotes\\\" \"}\n";
    // The newline that the JSON writer puts at the end is part of the enciphered text, so leaving
    // it out would change the stored value.
    EXPECT_EQ(rawRow("NoteRecord").first, encipher("test-storage-key", compact));

    NoteRecord loaded;
    loaded.load();
    EXPECT_EQ(loaded.text, saved.text);
    EXPECT_EQ(loaded.count, 42);
}

TEST_F(StoreBaseTest, SavingAgainReplacesTheOneRowOfTheKey) {
    NoteRecord record;
    for (int count : {1, 2, 3}) {
        record.count = count;
        record.save();
    }
    // Three saves must leave one row; with several rows, which count a load returned would depend
    // on the query.
    EXPECT_EQ(rawRow("NoteRecord").second, 1);
    NoteRecord loaded;
    loaded.load();
    EXPECT_EQ(loaded.count, 3);
}

TEST_F(StoreBaseTest, DamagedValueIsLoggedWithoutPlaintextAndLeavesTheRecordUnchanged) {
    TempDir logDir("store-damaged");
    // The first two cases decipher to text that is not JSON, and the log gives its length alone:
    // 22 bytes for the cut text, 12 for the other. The third fails before deciphering, so the
    // storage layer reports it, with 11 characters, and there is no parse line.
    const struct {
        const char* what;
        std::string raw;
        std::string logged;
    } cases[] = {
        {"deciphers to no JSON", encipher("test-storage-key", "{\"count\":7,\"text\":\"sec"),
         "ERROR StoreBase: StoreBase::load parse key:NoteRecord value:<22 bytes> failed\n"
         "ERROR StoreBase: the stored NoteRecord cannot be read (not JSON under the storage "
         "key); the original is kept in table backup of " +
             storage().path() + "\n"},
        {"enciphered with another key", encipher("another-key", "{\"count\":7}\n"),
         "ERROR StoreBase: StoreBase::load parse key:NoteRecord value:<12 bytes> failed\n"
         "ERROR StoreBase: the stored NoteRecord cannot be read (not JSON under the storage "
         "key); the original is kept in table backup of " +
             storage().path() + "\n"},
        {"not hexadecimal", "{\"count\":7}",
         "ERROR LocalStorageLogic: the stored value of key NoteRecord is not hexadecimal text "
         "(11 characters)\n"
         "ERROR StoreBase: the stored NoteRecord cannot be read (not hexadecimal text); the "
         "original is kept in table backup of " +
             storage().path() + "\n"},
    };
    for (const auto& c : cases) {
        // The value is planted before the capture starts, so the log holds just what the load
        // below writes.
        writeRaw("NoteRecord", c.raw);
        LogCapture log(logDir.file(std::string(c.what) + ".log"));
        NoteRecord record;
        // These differ from what a new record holds, so the checks tell an untouched record from
        // one reset to defaults.
        record.text = "in memory";
        record.count = 3;
        record.load();
        EXPECT_EQ(record.text, "in memory") << c.what;
        EXPECT_EQ(record.count, 3) << c.what;
        EXPECT_EQ(log.text(), c.logged) << c.what;

        // A failed load does not block later saves. The record still holds 3, which takes the
        // place of the damaged value in the row.
        record.save();
        NoteRecord reloaded;
        reloaded.load();
        EXPECT_EQ(reloaded.count, 3) << c.what << ": the next save replaces the damaged value";
    }
}

TEST_F(StoreBaseTest, EmptyStorageKeyFallsBackToTheDefaultKey) {
    AppConfig::SECURITY_STORAGE_KEY = "";
    NoteRecord record;
    record.count = 9;
    record.save();
    EXPECT_EQ(rawRow("NoteRecord").first,
              encipher("Q7m2Xv9LpA4tR8kZ", "{\"count\":9,\"text\":\"\"}\n"));

    NoteRecord loaded;
    loaded.load();
    EXPECT_EQ(loaded.count, 9);
}

TEST_F(StoreBaseTest, FirstLaunchKeepsDefaultsAndLogsOnlyTheMissingValue) {
    TempDir logDir("store-first");
    LogCapture log(logDir.file("log.txt"));
    NoteRecord record;
    record.text = "default";
    record.load();
    EXPECT_EQ(record.text, "default");
    // A missing value is normal on a first launch: one INFO line, and no error line that would
    // suggest damage.
    EXPECT_EQ(log.text(), "INFO LocalStorageLogic: text is null when the value is got\n");
}

TEST_F(StoreBaseTest, ResetRemovesTheValueAndRestoresDefaults) {
    auto settings = SettingData::create();
    settings->setMusic(false);
    // Confirms that the setter made a row, so the count of 0 further down is the work of reset().
    ASSERT_EQ(rawRow("SettingData").second, 1);

    settings->reset();
    EXPECT_TRUE(settings->isMusic());
    EXPECT_EQ(rawRow("SettingData").second, 0);
    auto loaded = SettingData::create();
    loaded->load();
    EXPECT_TRUE(loaded->isMusic());
}

TEST_F(StoreBaseTest, OnlyRecordsThatSaveToTheServerQueueASaveRequest) {
    NoteRecord local;
    local.save();
    EXPECT_TRUE(testsupport::waitingSaves("NoteRecord").empty());

    // The constructor argument turns on saving to the server; the record above left it out and
    // queued nothing.
    NoteRecord mirrored(true);
    mirrored.text = "a b";
    mirrored.count = 5;
    mirrored.save();
    const auto waiting = testsupport::waitingSaves("NoteRecord");
    // Stops the test here if the queue is empty, because calling front() on an empty container is
    // undefined.
    ASSERT_EQ(waiting.size(), 1u);
    // The queued request carries the record as a plain JSON object under its key, not as the
    // enciphered text of the local row.
    EXPECT_EQ(Json::FastWriter().write(waiting.front()),
              "{\"key\":\"NoteRecord\",\"value\":{\"count\":5,\"text\":\"a b\"}}\n");
}
