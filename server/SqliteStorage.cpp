/*
 * Each public operation wraps its statements in a task, queues it and blocks on a future until the
 * database thread has run it and ended the transaction. That thread takes the whole queue at once,
 * runs it as one batch and then answers every request in it. The mutex guards the queue and the
 * stop flag, not the connection, which the database thread alone uses between construction and the
 * join in the destructor.
 */
#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include "server/ServerLog.h"
#include "server/StorageSql.h"

namespace {

constexpr int kBusyTimeoutMs = 10'000;

// Write-ahead log and durable commits, then the tables.
std::string schema() {
    // The journal mode is stored in the database file, but the synchronous setting belongs to the
    // connection, so it has to be set at each open.
    return "PRAGMA journal_mode=WAL;PRAGMA synchronous=FULL;" +
           StorageSql::schema("INTEGER PRIMARY KEY AUTOINCREMENT");
}

// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    // A failed prepare leaves a null statement. bind then returns false, and finalising null does
    // nothing, so callers need to check only bind before stepping.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            statement_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool bind(const std::vector<std::string>& params) {
        for (std::size_t n = 0; statement_ != nullptr && n < params.size(); ++n) {
            // SQLite numbers parameters from 1, so params[0] fills the first placeholder.
            // SQLITE_TRANSIENT makes SQLite copy the bytes.
            if (sqlite3_bind_text(statement_, static_cast<int>(n + 1), params[n].data(),
                                  static_cast<int>(params[n].size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK) {
                return false;
            }
        }
        return statement_ != nullptr;
    }
    int step() { return sqlite3_step(statement_); }
    int columns() const { return sqlite3_column_count(statement_); }
    std::string text(int column) const {
        // The text must be fetched before its byte count, as fetching may convert the value. The
        // pointer lasts only until the next step, hence the copy. A NULL column becomes an empty
        // string.
        const auto* text = sqlite3_column_text(statement_, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             sqlite3_column_bytes(statement_, column));
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

bool execute(sqlite3* db, const char* sql, const std::vector<std::string>& params) {
    Statement statement(db, sql);
    // Only SQLITE_DONE counts as success, so a statement that returns a row would be reported as
    // failed.
    if (!statement.bind(params) || statement.step() != SQLITE_DONE) {
        ServerLog::log(ServerLog::ERROR, "sqlite: %s", sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// Runs a query; `rows` receives every row it returned, each column as text.
bool query(sqlite3* db, const char* sql, const std::vector<std::string>& params,
           StorageSql::Rows& rows) {
    Statement statement(db, sql);
    rows.clear();
    // A failed bind starts with SQLITE_ERROR and skips the loop. For two rows the steps give ROW,
    // ROW, DONE; for none, DONE at once, which is also a success. After an error `rows` may hold
    // some of the rows.
    int result = statement.bind(params) ? SQLITE_ROW : SQLITE_ERROR;
    while (result == SQLITE_ROW && (result = statement.step()) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < statement.columns(); ++column) {
            row.push_back(statement.text(column));
        }
    }
    if (result != SQLITE_DONE) {
        ServerLog::log(ServerLog::ERROR, "sqlite: %s", sqlite3_errmsg(db));
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own locking of the connection, so two threads must never use it at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it supplies the message
        // and must still be closed.
        error = "cannot open " + path + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    // Set before the schema runs, so that set-up also waits when another process holds the lock.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    char* message = nullptr;
    if (sqlite3_exec(db, schema().c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = "cannot set up " + path + ": " + (message != nullptr ? message : "?");
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteStorage>(new SqliteStorage(db));
}

// The thread starts inside the initialiser list and uses the mutex, queue and stop flag at once,
// so `thread_` must stay the last member declared.
SqliteStorage::SqliteStorage(sqlite3* db) : db_(db), thread_([this] { runBatches(); }) {}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so the thread cannot miss the wake-up between testing its condition
        // and going to sleep. Joining before the close lets queued requests finish on an open
        // connection.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    sqlite3_close(db_);
}

bool SqliteStorage::submit(Task task) {
    std::future<bool> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back({std::move(task), {}});
        // The future is taken under the same lock: once it is released, the thread may have
        // swapped the queue away, or back() may be another request.
        done = pending_.back().done.get_future();
    }
    wake_.notify_one();
    return done.get();
}

void SqliteStorage::runBatches() {
    for (;;) {
        std::deque<Pending> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            // An empty queue here means stopping was requested; with requests left, the batch runs
            // first.
            if (pending_.empty()) {
                return;
            }
            // Takes every waiting request and frees the lock before any database work, so new
            // requests can queue meanwhile.
            batch.swap(pending_);
        }
        runBatch(batch);
    }
}

// One transaction for the whole batch; a statement that fails fails only its own request,
// a commit that fails fails them all.
void SqliteStorage::runBatch(std::deque<Pending>& batch) {
    // IMMEDIATE takes the write lock up front, so waiting for another process happens here and not
    // halfway through the batch. If it fails, no task runs and every request gets false.
    const bool began = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::vector<bool> results;
    for (Pending& pending : batch) {
        results.push_back(began && pending.task(db_));
    }
    const bool committed =
        began && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!committed) {
        // Logged before the rollback, which would replace the error message. The rollback clears a
        // transaction that a failed commit left open, so the next BEGIN can succeed.
        ServerLog::log(ServerLog::ERROR, "sqlite: %s", sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    for (std::size_t n = 0; n < batch.size(); ++n) {
        // Task results true, false, true give those same answers after a commit, but three times
        // false without one.
        batch[n].done.set_value(committed && results[n]);
    }
}

bool SqliteStorage::saveUserData(const std::string& player, const std::string& record) {
    // Capturing by reference is sound because submit returns only after the task has run; the
    // other operations rely on this too.
    return submit([&](sqlite3* db) {
        return execute(db, StorageSql::SAVE_USER_DATA, {player, record});
    });
}

bool SqliteStorage::appendLog(const std::string& player, const std::string& key,
                              const std::string& record) {
    return submit([&](sqlite3* db) {
        return execute(db, StorageSql::APPEND_LOG, {player, key, record});
    });
}

bool SqliteStorage::saveTransfer(const std::string& player, const std::string& records) {
    return submit([&](sqlite3* db) {
        return execute(db, StorageSql::SAVE_TRANSFER, {player, records});
    });
}

bool SqliteStorage::loadTransfer(const std::string& player, std::optional<std::string>& records) {
    return submit([&](sqlite3* db) {
        StorageSql::Rows rows;
        // Cleared first so a failed query leaves no old value. The caller must still check the
        // result, since the commit can fail after `records` is filled.
        records.reset();
        if (!query(db, StorageSql::LOAD_TRANSFER, {player}, rows)) {
            return false;
        }
        records = StorageSql::firstText(rows);
        return true;
    });
}

// The three queries read in one transaction, so the records belong together.
bool SqliteStorage::loadPlayer(const std::string& player, PlayerRecords& out) {
    return submit([&](sqlite3* db) {
        StorageSql::Rows userData, logs, transfer;
        out = PlayerRecords();
        if (!query(db, StorageSql::LOAD_USER_DATA, {player}, userData) ||
            !query(db, StorageSql::LOAD_LOGS, {player}, logs) ||
            !query(db, StorageSql::LOAD_TRANSFER, {player}, transfer)) {
            return false;
        }
        out = StorageSql::playerRecords(userData, logs, transfer);
        return true;
    });
}
