#pragma once

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;
class SecurityLogic;
class WalCheckpointer;

// The player's key-value store: one SQLite table of plain keys and enciphered values (the
// cipher's current key, lowercase hex). Statements are prepared once when the store opens.
// A value whose write has returned survives the process being killed at any moment: the
// database runs with a write-ahead log, so every commit is in the log before the call
// returns and a reopen always finds a consistent table. The log is copied into the database
// by a worker thread with its own connection (`WalCheckpointer`), never inside a commit, so a
// write never waits for a checkpoint's disk flushes. A database that cannot be opened
// leaves the game running on an in-memory store instead, with the failure logged as an error.
// Used from the main thread only; it has no lock.
class LocalStorageLogic {
public:
    static constexpr const char* FILE_NAME = "local.storage";
    static constexpr const char* MEMORY_PATH = ":memory:";

    // Opens the engine's writable directory + FILE_NAME (in memory when there is no writable
    // directory).
    explicit LocalStorageLogic(SecurityLogic& cipher);
    // Opens the database at `path` (in memory for an empty path).
    LocalStorageLogic(SecurityLogic& cipher, const std::string& path);
    ~LocalStorageLogic();
    LocalStorageLogic(const LocalStorageLogic&) = delete;
    LocalStorageLogic& operator=(const LocalStorageLogic&) = delete;

    // Opens the database once; later calls do nothing until `free` closes it.
    void init(const std::string& path);
    bool isOpen() const { return open_; }
    // The database in use: the requested path, or MEMORY_PATH after a fallback.
    const std::string& path() const { return path_; }

    void setValue(const std::string& key, const std::string& value);
    // The deciphered value of `key`; false when nothing (readable) is stored.
    bool getValue(const std::string& key, std::string& value);
    void remove(const std::string& key);
    void clear();

    // Asks for the write-ahead log to be copied into the database soon, without waiting (the
    // app going to the background).
    void checkpointLog();
    // Copies the whole log into the database and empties it, waiting for it: for a clean
    // exit. The store stays usable; later commits collect in the log again.
    void checkpointBeforeExit();

    // Finalises the statements and closes the database; `init` may then open another.
    void free();

private:
    bool open(const std::string& path);
    bool configure();
    bool prepare(const char* sql, sqlite3_stmt** statement);
    // Runs a statement that returns no rows and resets it; false on an error result.
    bool runToCompletion(sqlite3_stmt* statement);
    void logError(const char* message) const;
    void logInfo(const char* message) const;

    SecurityLogic& cipher_;
    bool initialized_ = false;
    bool open_ = false;
    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    sqlite3_stmt* selectStatement_ = nullptr;
    sqlite3_stmt* replaceStatement_ = nullptr;
    sqlite3_stmt* deleteStatement_ = nullptr;
    sqlite3_stmt* clearStatement_ = nullptr;
};
