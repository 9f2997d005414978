#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/LocalStorageLogic.h"
#include "common/SecurityLogic.h"
#include "common/WalCheckpointer.h"
#include "support/TempDir.h"

using testsupport::TempDir;

namespace {

constexpr int kPageSize = 4096;

// A connection writing the way the game's store does: write-ahead log, NORMAL sync.
class Writer {
public:
    explicit Writer(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_,
                               "PRAGMA page_size=4096;PRAGMA journal_mode=WAL;"
                               "PRAGMA synchronous=NORMAL;"
                               "CREATE TABLE IF NOT EXISTS data(key INTEGER PRIMARY KEY, value);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ~Writer() { sqlite3_close(db_); }

    sqlite3* db() const { return db_; }

    // One commit per row, each row a page's worth of bytes.
    void writeRows(int first, int count) {
        for (int key = first; key < first + count; ++key) {
            const std::string sql = "REPLACE INTO data VALUES(" + std::to_string(key) +
                                    ", zeroblob(" + std::to_string(kPageSize) + "));";
            ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
    }

private:
    sqlite3* db_ = nullptr;
};

std::uintmax_t fileSize(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

int rowCount(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM data;", -1, &statement, nullptr);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

bool waitForCheckpoints(const WalCheckpointer& checkpointer, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (checkpointer.completedCheckpoints() < count) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class WalCheckpointerTest : public ::testing::Test {
protected:
    WalCheckpointerTest() : dir_(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
    std::string dbPath() const { return dir_.file("local.storage"); }
    std::string logPath() const { return dbPath() + "-wal"; }

    TempDir dir_;
};

}  // namespace

TEST_F(WalCheckpointerTest, CommitsNeverCheckpointAndTheWorkerDoesPastTheThreshold) {
    Writer writer(dbPath());
    // SQLite's automatic checkpoint (at 1000 pages) no longer runs in the writer: with the
    // worker's threshold out of reach, the log keeps every page.
    WalCheckpointer unreached(dbPath(), 1'000'000);
    ASSERT_TRUE(unreached.isReady());
    unreached.attach(writer.db());
    writer.writeRows(0, 1100);
    EXPECT_GT(fileSize(logPath()), 1000u * kPageSize);
    EXPECT_EQ(unreached.completedCheckpoints(), 0);

    // Past the threshold the worker checkpoints.
    WalCheckpointer checkpointer(dbPath(), 64);
    ASSERT_TRUE(checkpointer.isReady());
    checkpointer.attach(writer.db());
    writer.writeRows(0, 1);
    ASSERT_TRUE(waitForCheckpoints(checkpointer, 1));

    // Once the log is copied whole, the next commit starts it over instead of growing it.
    // Two requests in a row: the second is served by a checkpoint that began after the
    // last commit, even when one was already running at the first.
    const auto copyAll = [&checkpointer] {
        const int done = checkpointer.completedCheckpoints();
        checkpointer.request();
        if (!waitForCheckpoints(checkpointer, done + 1)) {
            return false;
        }
        checkpointer.request();
        return waitForCheckpoints(checkpointer, done + 2);
    };
    ASSERT_TRUE(copyAll());
    const std::uintmax_t grown = fileSize(logPath());

    // In a restarted log a few commits stay below the threshold: nothing is asked.
    const int before = checkpointer.completedCheckpoints();
    writer.writeRows(0, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(checkpointer.completedCheckpoints(), before);

    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(copyAll());
        writer.writeRows(0, 100);
    }
    EXPECT_LE(fileSize(logPath()), grown);
    EXPECT_EQ(rowCount(dbPath()), 1100);
}

TEST_F(WalCheckpointerTest, RequestCheckpointsAtOnceAndFinishEmptiesTheLog) {
    Writer writer(dbPath());
    WalCheckpointer checkpointer(dbPath(), 1'000'000);
    checkpointer.attach(writer.db());
    writer.writeRows(0, 30);
    EXPECT_EQ(checkpointer.completedCheckpoints(), 0);

    checkpointer.request();
    ASSERT_TRUE(waitForCheckpoints(checkpointer, 1));

    writer.writeRows(30, 30);
    checkpointer.finish();
    EXPECT_EQ(fileSize(logPath()), 0u);
    EXPECT_EQ(rowCount(dbPath()), 60);
    // Finished: requests are ignored, commits still work.
    checkpointer.request();
    writer.writeRows(60, 1);
    EXPECT_EQ(rowCount(dbPath()), 61);
}

TEST_F(WalCheckpointerTest, TheStoreLeavesAnEmptyLogBeforeExitAndStaysUsable) {
    SecurityLogic cipher;
    cipher.setKey("checkpoint-test-key");
    LocalStorageLogic store(cipher, dbPath());
    ASSERT_TRUE(store.isOpen());
    for (int n = 0; n < 50; ++n) {
        store.setValue("key" + std::to_string(n), std::string(500, 'v'));
    }
    store.checkpointLog();
    EXPECT_GT(fileSize(logPath()), 0u);

    store.checkpointBeforeExit();
    EXPECT_EQ(fileSize(logPath()), 0u);
    EXPECT_EQ(rowCount(dbPath()), 50);

    store.setValue("after", "still saved");
    std::string value;
    ASSERT_TRUE(store.getValue("after", value));
    EXPECT_EQ(value, "still saved");
}
