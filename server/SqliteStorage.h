#pragma once

#include <mutex>

#include "server/Storage.h"

struct sqlite3;

// The default storage: one SQLite file in write-ahead-log mode. One connection serves every
// request thread in turn; other processes on the same file wait for each other through
// SQLite's busy time-out.
class SqliteStorage : public Storage {
public:
    static std::unique_ptr<SqliteStorage> open(const std::string& path, std::string& error);
    ~SqliteStorage() override;

    bool saveUserData(const std::string& player, const std::string& record) override;
    bool appendLog(const std::string& player, const std::string& key,
                   const std::string& record) override;
    bool saveTransfer(const std::string& player, const std::string& records) override;
    bool loadTransfer(const std::string& player, std::optional<std::string>& records) override;
    bool loadPlayer(const std::string& player, PlayerRecords& out) override;

private:
    explicit SqliteStorage(sqlite3* db) : db_(db) {}
    bool execute(const char* sql, const std::vector<std::string>& params);
    bool queryText(const char* sql, const std::string& player, std::optional<std::string>& out);
    bool queryLogs(const std::string& player, PlayerRecords& out);

    std::mutex mutex_;
    sqlite3* db_;
};
