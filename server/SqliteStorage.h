#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "server/Storage.h"

struct sqlite3;

// The default storage: one SQLite file in write-ahead-log mode with durable commits. One
// database thread owns the connection and runs every request's statements; whatever arrived
// while a commit was being synced runs together in the next transaction (a group commit), so
// many players saving at once share one sync instead of waiting for one each. A request is
// answered only after its transaction committed. Other processes on the same file wait for
// each other through SQLite's busy time-out.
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
    using Task = std::function<bool(sqlite3*)>;
    struct Pending {
        Task task;
        std::promise<bool> done;
    };

    explicit SqliteStorage(sqlite3* db);
    // Runs `task` on the database thread inside the next transaction and waits for the commit.
    bool submit(Task task);
    void runBatches();
    void runBatch(std::deque<Pending>& batch);

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> pending_;
    bool stopping_ = false;
    std::thread thread_;
};
