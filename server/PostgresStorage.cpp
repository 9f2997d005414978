/*
 * Runs storage calls as single SQL statements on connections borrowed from a fixed pool. open()
 * connects the whole pool and creates the tables before any object exists. The calls then go
 * through run(), which borrows a connection, retries once after a lost link, copies the rows out
 * and gives the connection back. The mutex guards just the idle list, since a borrowed connection
 * is used by one thread at a time.
 */
#include "server/PostgresStorage.h"

#include <libpq-fe.h>

#include "server/ServerLog.h"
#include "server/StorageSql.h"

namespace {

// Taken by every process while it creates the tables, so that two servers starting on a fresh
// database do not race on the catalogue.
std::string schema() {
    // The lock lasts for the session: if creating the tables fails, open() closes the connection
    // and that releases it.
    return "SET client_min_messages TO warning;SELECT pg_advisory_lock(7710245);" +
           StorageSql::schema("BIGSERIAL PRIMARY KEY") + "SELECT pg_advisory_unlock(7710245);";
}

void closeAll(std::vector<PGconn*>& pool) {
    for (PGconn* connection : pool) {
        PQfinish(connection);
    }
    pool.clear();
}

PGresult* execute(PGconn* connection, const char* sql, const std::vector<std::string>& params) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string& param : params) {
        values.push_back(param.c_str());
        lengths.push_back(static_cast<int>(param.size()));
    }
    // Null formats and the final 0 mean text both ways. The pointers in `values` refer to
    // `params`, which must outlive the call.
    return PQexecParams(connection, sql, static_cast<int>(params.size()), nullptr, values.data(),
                        lengths.data(), nullptr, 0);
}

bool succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

std::unique_ptr<PostgresStorage> PostgresStorage::open(const std::string& url, std::string& error) {
    std::vector<PGconn*> pool;
    for (int n = 0; n < POOL_SIZE; ++n) {
        PGconn* connection = PQconnectdb(url.c_str());
        // Stored before the status check, because a failed connection must be freed too.
        pool.push_back(connection);
        if (PQstatus(connection) != CONNECTION_OK) {
            error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(connection);
            closeAll(pool);
            return nullptr;
        }
    }
    // PQexec takes several statements in one string, which PQexecParams does not, and stops at the
    // first error, so one result covers them all.
    PGresult* result = PQexec(pool.front(), schema().c_str());
    const bool ready = succeeded(result);
    PQclear(result);
    if (!ready) {
        error = std::string("cannot set up the PostgreSQL tables: ") + PQerrorMessage(pool.front());
        closeAll(pool);
        return nullptr;
    }
    return std::unique_ptr<PostgresStorage>(new PostgresStorage(std::move(pool)));
}

// Closes only idle connections, so no call may still be running.
PostgresStorage::~PostgresStorage() {
    closeAll(idle_);
}

PGconn* PostgresStorage::acquire() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits as long as the whole pool is in use, so a thread must not ask for a second connection
    // while it holds one.
    available_.wait(lock, [this] { return !idle_.empty(); });
    PGconn* connection = idle_.back();
    idle_.pop_back();
    return connection;
}

void PostgresStorage::release(PGconn* connection) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(connection);
    }
    available_.notify_one();
}

bool PostgresStorage::run(const char* sql, const std::vector<std::string>& params, Rows* rows) {
    PGconn* connection = acquire();
    PGresult* result = execute(connection, sql, params);
    // Only a lost connection earns a second try; a statement that failed on a working one is not
    // repeated.
    if (!succeeded(result) && PQstatus(connection) != CONNECTION_OK) {
        PQclear(result);
        PQreset(connection);
        result = execute(connection, sql, params);
    }
    const bool ok = succeeded(result);
    if (!ok) {
        ServerLog::log(ServerLog::ERROR, "postgresql: %s", PQerrorMessage(connection));
    } else if (rows != nullptr) {
        rows->clear();
        for (int row = 0; row < PQntuples(result); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < PQnfields(result); ++column) {
                // SQL NULL becomes empty text here.
                cells.emplace_back(PQgetvalue(result, row, column),
                                   PQgetlength(result, row, column));
            }
            rows->push_back(std::move(cells));
        }
    }
    PQclear(result);
    // Returned even when still broken: the next run() on it fails, sees the status and resets it.
    release(connection);
    return ok;
}

bool PostgresStorage::saveUserData(const std::string& player, const std::string& record) {
    return run(StorageSql::SAVE_USER_DATA, {player, record});
}

bool PostgresStorage::appendLog(const std::string& player, const std::string& key,
                                const std::string& record) {
    return run(StorageSql::APPEND_LOG, {player, key, record});
}

bool PostgresStorage::saveTransfer(const std::string& player, const std::string& records) {
    return run(StorageSql::SAVE_TRANSFER, {player, records});
}

bool PostgresStorage::loadTransfer(const std::string& player, std::optional<std::string>& records) {
    Rows rows;
    if (!run(StorageSql::LOAD_TRANSFER, {player}, &rows)) {
        return false;
    }
    // A player without a row is no failure: the query succeeds with empty `rows`.
    records = StorageSql::firstText(rows);
    return true;
}

bool PostgresStorage::loadPlayer(const std::string& player, PlayerRecords& out) {
    out = PlayerRecords();
    Rows userData, logs, transfer;
    // Stops at the first failed query, leaving `out` empty.
    if (!run(StorageSql::LOAD_USER_DATA, {player}, &userData) ||
        !run(StorageSql::LOAD_LOGS, {player}, &logs) ||
        !run(StorageSql::LOAD_TRANSFER, {player}, &transfer)) {
        return false;
    }
    out = StorageSql::playerRecords(userData, logs, transfer);
    return true;
}
