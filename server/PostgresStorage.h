#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "server/Storage.h"
#include "server/StorageSql.h"

struct pg_conn;

// Storage on a PostgreSQL database, for a studio that runs several server processes on one
// shared database. A small pool of connections serves the request threads; a connection
// that was lost is reset once before a statement counts as failed.
class PostgresStorage : public Storage {
public:
    static constexpr int POOL_SIZE = 16;

    static std::unique_ptr<PostgresStorage> open(const std::string& url, std::string& error);
    ~PostgresStorage() override;

    bool saveUserData(const std::string& player, const std::string& record) override;
    bool appendLog(const std::string& player, const std::string& key,
                   const std::string& record) override;
    bool saveTransfer(const std::string& player, const std::string& records) override;
    bool loadTransfer(const std::string& player, std::optional<std::string>& records) override;
    bool loadPlayer(const std::string& player, PlayerRecords& out) override;

private:
    using Rows = StorageSql::Rows;

    explicit PostgresStorage(std::vector<pg_conn*> pool) : idle_(std::move(pool)) {}
    // Runs one statement on a pooled connection; `rows` (when given) receives its result.
    bool run(const char* sql, const std::vector<std::string>& params, Rows* rows = nullptr);
    pg_conn* acquire();
    void release(pg_conn* connection);

    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<pg_conn*> idle_;
};
