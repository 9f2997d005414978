#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include "server/ServerLog.h"

namespace {

constexpr int kBusyTimeoutMs = 10'000;

const char* const kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS user_data(player TEXT PRIMARY KEY, record TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS logs(id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT "
    "NULL, key TEXT NOT NULL, record TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS logs_by_player ON logs(player, id);"
    "CREATE TABLE IF NOT EXISTS transfers(player TEXT PRIMARY KEY, records TEXT NOT NULL);";

// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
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
            if (sqlite3_bind_text(statement_, static_cast<int>(n + 1), params[n].data(),
                                  static_cast<int>(params[n].size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK) {
                return false;
            }
        }
        return statement_ != nullptr;
    }
    int step() { return sqlite3_step(statement_); }
    std::string text(int column) const {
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
    if (!statement.bind(params) || statement.step() != SQLITE_DONE) {
        ServerLog::log(ServerLog::ERROR, "sqlite: %s", sqlite3_errmsg(db));
        return false;
    }
    return true;
}

bool queryText(sqlite3* db, const char* sql, const std::string& player,
               std::optional<std::string>& out) {
    Statement statement(db, sql);
    const int result = statement.bind({player}) ? statement.step() : SQLITE_ERROR;
    out.reset();
    if (result == SQLITE_ROW) {
        out = statement.text(0);
    }
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        ServerLog::log(ServerLog::ERROR, "sqlite: %s", sqlite3_errmsg(db));
        return false;
    }
    return true;
}

bool queryLogs(sqlite3* db, const std::string& player, Storage::PlayerRecords& out) {
    Statement statement(db, "SELECT key, record FROM logs WHERE player = ?1 ORDER BY id");
    int result = statement.bind({player}) ? SQLITE_ROW : SQLITE_ERROR;
    while (result == SQLITE_ROW && (result = statement.step()) == SQLITE_ROW) {
        out.logs.emplace_back(statement.text(0), statement.text(1));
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
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    char* message = nullptr;
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = "cannot set up " + path + ": " + (message != nullptr ? message : "?");
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteStorage>(new SqliteStorage(db));
}

SqliteStorage::SqliteStorage(sqlite3* db) : db_(db), thread_([this] { runBatches(); }) {}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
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
            if (pending_.empty()) {
                return;
            }
            batch.swap(pending_);
        }
        runBatch(batch);
    }
}

// One transaction for the whole batch; a statement that fails fails only its own request,
// a commit that fails fails them all.
void SqliteStorage::runBatch(std::deque<Pending>& batch) {
    const bool began = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::vector<bool> results;
    for (Pending& pending : batch) {
        results.push_back(began && pending.task(db_));
    }
    const bool committed =
        began && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!committed) {
        ServerLog::log(ServerLog::ERROR, "sqlite: %s", sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    for (std::size_t n = 0; n < batch.size(); ++n) {
        batch[n].done.set_value(committed && results[n]);
    }
}

bool SqliteStorage::saveUserData(const std::string& player, const std::string& record) {
    return submit([&](sqlite3* db) {
        return execute(db,
                       "INSERT INTO user_data(player, record) VALUES(?1, ?2) "
                       "ON CONFLICT(player) DO UPDATE SET record = excluded.record",
                       {player, record});
    });
}

bool SqliteStorage::appendLog(const std::string& player, const std::string& key,
                              const std::string& record) {
    return submit([&](sqlite3* db) {
        return execute(db, "INSERT INTO logs(player, key, record) VALUES(?1, ?2, ?3)",
                       {player, key, record});
    });
}

bool SqliteStorage::saveTransfer(const std::string& player, const std::string& records) {
    return submit([&](sqlite3* db) {
        return execute(db,
                       "INSERT INTO transfers(player, records) VALUES(?1, ?2) "
                       "ON CONFLICT(player) DO UPDATE SET records = excluded.records",
                       {player, records});
    });
}

bool SqliteStorage::loadTransfer(const std::string& player, std::optional<std::string>& records) {
    return submit([&](sqlite3* db) {
        return queryText(db, "SELECT records FROM transfers WHERE player = ?1", player, records);
    });
}

bool SqliteStorage::loadPlayer(const std::string& player, PlayerRecords& out) {
    return submit([&](sqlite3* db) {
        out = PlayerRecords();
        return queryText(db, "SELECT record FROM user_data WHERE player = ?1", player,
                         out.userData) &&
               queryLogs(db, player, out) &&
               queryText(db, "SELECT records FROM transfers WHERE player = ?1", player,
                         out.transfer);
    });
}
