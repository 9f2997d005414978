#pragma once

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;
class SecurityLogic;
class WalCheckpointer;

// The player's key-value store: one SQLite table of plain keys and enciphered values (the
// cipher's current key, lowercase hex). Statements are prepared once when the store opens.
// A value whose write has returned survives the process being killed at any moment: the
// database runs with a write-ahead log, so every commit is in the log before the call
// returns and a reopen always finds a consistent table. A database that cannot be opened
// leaves the game running on an in-memory store instead, with the failure logged as an error;
// a file that is no database of this store (another program's tables, or not a database at
// all) is moved aside, never changed, and a fresh store takes its place. The log is copied
// into the database by a worker thread with its own connection (`WalCheckpointer`), never
// inside a commit, so a write never waits for a checkpoint's disk flushes. Used from the main
// thread only; it has no lock.
class LocalStorageLogic {
public:
    static constexpr const char* FILE_NAME = "local.storage";
    static constexpr const char* MEMORY_PATH = ":memory:";
    // The table that keeps stored values that could not be read, before anything replaces
    // them. It is created the first time it is needed.
    static constexpr const char* BACKUP_TABLE = "backup";
    // How long a write waits for another connection's lock before it fails.
    static constexpr int BUSY_TIMEOUT_MS = 2000;

    enum class Mode { ReadWrite, ReadOnly };
    enum class Lookup { Found, Absent, Unreadable };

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
    // Opens an existing store for reading only: nothing in the file is created or changed,
    // and a file that is not this store's is refused (false, with the reason).
    bool openReadOnly(const std::string& path, std::string& error);
    bool isOpen() const { return open_; }
    bool isReadOnly() const { return mode_ == Mode::ReadOnly; }
    // The database in use: the requested path, or MEMORY_PATH after a fallback.
    const std::string& path() const { return path_; }
    // True when the requested file could not be opened and nothing is being saved.
    bool isFallback() const { return fallback_; }

    // False when the value was not written (the store is closed or the write failed). A value
    // the table is known to hold already (read or written before) is not written again, so
    // saving unchanged records costs no disk writes.
    bool setValue(const std::string& key, const std::string& value);
    // The deciphered value of `key`; false when nothing (readable) is stored.
    bool getValue(const std::string& key, std::string& value);
    // As getValue, telling an absent value from one that is stored but cannot be read.
    Lookup lookup(const std::string& key, std::string& value);
    bool remove(const std::string& key);
    bool clear();

    // Copies the value stored under `key`, as stored, into BACKUP_TABLE with the time; the
    // same value is kept once. True when the value is kept (now or before); `where` then
    // names the place.
    bool keepCopy(const std::string& key, std::string& where);

    // Writes between `begin` and `commit` reach the file together or not at all. Nested
    // pairs join the outermost one. `rollback` abandons the outermost transaction.
    bool begin();
    bool commit();
    void rollback();

    // Asks for the write-ahead log to be copied into the database soon, without waiting (the
    // app going to the background).
    void checkpointLog();
    // Copies the whole log into the database and empties it, waiting for it: for a clean
    // exit. The store stays usable; later commits collect in the log again.
    void checkpointBeforeExit();

    // Finalises the statements and closes the database; `init` may then open another.
    void free();

private:
    // Unknown: the file could not be looked at (busy, no access); it is left as it is.
    enum class Schema { Ours, Empty, Foreign, Unreadable, Unknown };

    bool open(const std::string& path, Mode mode);
    bool openFile(const std::string& path, Mode mode);
    Schema inspect();
    bool moveAside(const std::string& why);
    bool configure();
    bool prepareAll();
    bool prepare(const char* sql, sqlite3_stmt** statement);
    bool exec(const char* sql);
    // Runs a statement that returns no rows and resets it; false on an error result.
    bool runToCompletion(sqlite3_stmt* statement);
    void logError(const char* message) const;
    void logInfo(const char* message) const;

    SecurityLogic& cipher_;
    bool initialized_ = false;
    bool open_ = false;
    bool fallback_ = false;
    Mode mode_ = Mode::ReadWrite;
    int transactionDepth_ = 0;
    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    // The table's enciphered value of each key this connection has read or written; a key
    // is dropped whenever its row may differ (a failed write, a removal, a rollback).
    std::unordered_map<std::string, std::string> storedText_;
    sqlite3_stmt* selectStatement_ = nullptr;
    sqlite3_stmt* replaceStatement_ = nullptr;
    sqlite3_stmt* deleteStatement_ = nullptr;
    sqlite3_stmt* clearStatement_ = nullptr;
};
