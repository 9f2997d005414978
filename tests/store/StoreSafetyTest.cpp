// Records against stored values they cannot read and a store that does not take their saves:
// the player's original bytes are kept, memory is never replaced by older data, and the
// player is told.
#include <sqlite3.h>

#include "common/SecurityLogic.h"
#include "store/ClientStoreData.h"
#include "store/GuideData.h"
#include "store/PendingIAPRecords.h"
#include "store/StoreNotice.h"
#include "store/UserData.h"
#include "support/RawStoreRow.h"
#include "support/StoreTestSupport.h"

using testsupport::LogCapture;
using testsupport::NoteRecord;
using testsupport::TempDir;

namespace {

// Adds a second SQLite connection, used to plant raw rows and read the backup table, and a way to
// close the store in the middle of a test.
class StoreSafetyTest : public testsupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The notice object is shared by the whole process, so failures counted or tips left
        // waiting by an earlier test would change the results here.
        StoreNotice::shared().reset();
        sqlite3_open(storage().path().c_str(), &db_);
        // Removes copies kept by earlier tests. The table may then be absent until a value is
        // backed up.
        sqlite3_exec(db_, "DROP TABLE IF EXISTS backup;", nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        sqlite3_close(db_);
        StoreNotice::shared().reset();
        // A test may end with the store still closed; path_ was filled when it was closed, and
        // reopening it keeps later tests working.
        if (!storage().isOpen()) {
            storage().init(path_);
        }
    }

    void writeRaw(const std::string& key, const std::string& value) {
        testsupport::writeRawRow(db_, key, value);
    }
    // The values kept in the backup table for `key`.
    std::vector<std::string> backups(const std::string& key) {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        // Preparing fails while there is no backup table, which means that nothing has been kept,
        // so the empty list is the right answer.
        if (sqlite3_prepare_v2(db_, "SELECT value FROM backup WHERE key=? ORDER BY time;", -1,
                               &statement, nullptr) != SQLITE_OK) {
            return values;
        }
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return values;
    }
    static std::string encipher(const std::string& key, const std::string& text) {
        SecurityLogic cipher;
        cipher.setKey(key);
        return cipher.encrypt(text);
    }
    // Closes the store so that every save fails, as a full disk or a lost lock would.
    void breakStore() {
        // The path is noted before the store is freed, because repairStore() and TearDown() need
        // it to open the same file again.
        path_ = storage().path();
        storage().free();
    }
    // Works after breakStore() alone, as path_ is empty until then.
    void repairStore() { storage().init(path_); }

    // Owned by the fixture: opened in SetUp and closed in TearDown.
    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace

TEST_F(StoreSafetyTest, UnreadableStoredValuesAreKeptBeforeAnythingReplacesThem) {
    TempDir logDir("store-unreadable");
    // The brackets are balanced, 1001 of each, so the text is well-formed and it is the depth
    // alone that makes it unreadable.
    const std::string deep = std::string(1001, '[') + std::string(1001, ']');
    // Covers each stage at which reading can fail: the hexadecimal text, the JSON under the key,
    // and the types of the members. In the last group the JSON is fine, but taking it as it is
    // would lose the player's level or guides.
    const struct {
        const char* what;
        const char* key;
        std::string raw;
        const char* why;
    } cases[] = {
        {"nested deeper than the reader's limit", "GuideData", encipher("test-storage-key", deep),
         "not JSON under the storage key"},
        {"not hexadecimal", "UserData", "zz{\"level\":30}", "not hexadecimal text"},
        {"enciphered under another key", "UserData",
         encipher("changed-key", "{\"level\":30,\"cash\":900}\n"),
         "not JSON under the storage key"},
        {"members of the wrong type", "UserData",
         encipher("test-storage-key", "{\"level\":\"thirty\",\"cash\":900}\n"),
         "members of the wrong type"},
        {"no level", "UserData", encipher("test-storage-key", "{\"cash\":900}\n"),
         "members of the wrong type"},
        {"a guide list that is an object", "GuideData", encipher("test-storage-key", "{\"a\":1}\n"),
         "members of the wrong type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreNotice::shared().reset();
        writeRaw(c.key, c.raw);
        LogCapture log(logDir.file(std::string(c.what) + ".log"));
        auto records = ClientStoreData::create();
        records->loadAll();  // must not throw
        // Nothing is taken from a value that is refused: "thirty" does not become a level, and
        // neither does a missing member.
        EXPECT_EQ(records->getUserData()->getLevel(), 0);
        // The copy is the raw stored text, still enciphered where it was, so it can be read later
        // if the right key turns up.
        EXPECT_EQ(backups(c.key), std::vector<std::string>{c.raw});
        EXPECT_NE(log.text().find(std::string("ERROR StoreBase: the stored ") + c.key +
                                  " cannot be read (" + c.why +
                                  "); the original is kept in table backup of " + storage().path()),
                  std::string::npos)
            << log.text();
        EXPECT_EQ(StoreNotice::shared().takeTip(), StoreNotice::KEPT_TIP);
        EXPECT_EQ(StoreNotice::shared().takeTip(), "") << "told once";
        // Saving may now replace it; the copy stays.
        records->saveAll();
        records->loadAll();
        // The second load finds the value that saveAll wrote, which is readable, so it adds no
        // further copy and the first is still there.
        EXPECT_EQ(backups(c.key), std::vector<std::string>{c.raw});
        // Several cases use the UserData key, so the row and its copy must go before the next one,
        // or its backup list would hold two values.
        storage().remove(c.key);
        sqlite3_exec(db_, "DELETE FROM backup;", nullptr, nullptr, nullptr);
    }
}

TEST_F(StoreSafetyTest, AFailedSaveStaysDirtyIsRetriedAndNeverLosesMemoryToAReload) {
    NoteRecord record;
    record.count = 1;
    // Puts an older value of 1 in the store, which is what a careless reload would bring back over
    // the 2.
    ASSERT_TRUE(record.save());
    record.count = 2;
    breakStore();
    EXPECT_FALSE(record.save());
    // The dirty mark is what lets load() know that memory is newer than the store, so a failed
    // save must leave it set.
    EXPECT_TRUE(record.isDirty());
    record.load();  // a return to the foreground: memory holds the newer value
    EXPECT_EQ(record.count, 2);
    repairStore();
    record.load();  // the retry writes it
    EXPECT_FALSE(record.isDirty());
    // The store moved from 1 to 2 through load() alone, with no further call to save().
    EXPECT_EQ(stored("NoteRecord"), "{\"count\":2,\"text\":\"\"}\n");
}

TEST_F(StoreSafetyTest, RepeatedFailuresTellThePlayerOnceUntilSavesWorkAgain) {
    NoteRecord record;
    breakStore();
    // Runs through every failure short of the limit, each of which must stay silent, so that a
    // brief problem does not disturb the player.
    for (int failure = 1; failure < StoreNotice::FAILURES_BEFORE_TIP; ++failure) {
        EXPECT_FALSE(record.save());
        EXPECT_EQ(StoreNotice::shared().takeTip(), "") << failure;
    }
    EXPECT_FALSE(record.save());
    EXPECT_EQ(StoreNotice::shared().takeTip(), StoreNotice::FAILING_TIP);
    // Failures beyond the limit do not repeat the tip, since the store is still in the same run of
    // failures.
    EXPECT_FALSE(record.save());
    EXPECT_EQ(StoreNotice::shared().takeTip(), "");
    repairStore();
    EXPECT_TRUE(record.save());
    // One successful save ends the run, and counting starts again from zero.
    EXPECT_EQ(StoreNotice::shared().failuresInARow(), 0);
}

TEST_F(StoreSafetyTest, AStoreKeptInMemoryIsToldEvenThoughItsSavesSucceed) {
    // Reports the condition directly to the notice while the real store goes on working. The save
    // succeeds, so the tip cannot come from the failure count.
    StoreNotice::shared().storeInMemory();
    NoteRecord record;
    EXPECT_TRUE(record.save());
    EXPECT_EQ(StoreNotice::shared().takeTip(), StoreNotice::FAILING_TIP);
    EXPECT_EQ(StoreNotice::shared().takeTip(), "");
}

TEST_F(StoreSafetyTest, OrderIdsThatAreNotUtf8SurviveASaveByteForByte) {
    // The bytes ff and fe do not occur in UTF-8, and c3 opens a two-byte sequence that "(" cannot
    // complete, so both kinds of invalid text are covered.
    const std::string id = std::string("GPA.\xff\xfe-") + "\xc3" + "(";
    auto saved = PendingIAPRecords::create();
    // The id is also the member name in the stored JSON, so names as well as string values must
    // keep their bytes. A changed id would no longer match its order.
    saved->addRecord({id, "coins.\x80", "receipt\xe9", true});
    ASSERT_TRUE(saved->save());
    auto loaded = PendingIAPRecords::create();
    loaded->load();
    // Stops before the index below if the record was dropped or split, because [0] on an empty
    // vector is undefined.
    ASSERT_EQ(loaded->getRecords().size(), 1u);
    EXPECT_EQ(loaded->getRecords()[0], saved->getRecords()[0]);
}
