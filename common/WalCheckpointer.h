#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

// Checkpoints a database's write-ahead log on a thread and connection of its own. SQLite would
// otherwise run the checkpoint, with its disk flushes, inside whichever commit crosses the
// log's size limit, stalling the caller (the main thread, a frame) for milliseconds. Attached
// to the writing connection, it replaces SQLite's automatic checkpoints: each commit reports
// the log's size, and past the threshold the worker copies the log into the database. The log
// is also checkpointed on request (the app going to the background) and when the
// checkpointer finishes.
class WalCheckpointer {
public:
    // SQLite's own automatic checkpoint size, in pages.
    static constexpr int DEFAULT_THRESHOLD_PAGES = 1000;

    // Opens a second connection to the database at `path` and starts the worker; `isReady`
    // tells whether that worked.
    explicit WalCheckpointer(const std::string& path, int thresholdPages = DEFAULT_THRESHOLD_PAGES);
    // Finishes (see `finish`).
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    bool isReady() const { return db_ != nullptr; }

    // Takes over checkpointing for the writing connection `writer` (on the writer's thread):
    // SQLite no longer checkpoints inside its commits.
    void attach(sqlite3* writer);
    // Asks for a checkpoint soon, without waiting for it.
    void request();
    // Runs a last checkpoint that also empties the log file, waits for it, and stops the
    // worker. Later requests do nothing.
    void finish();

    // Checkpoints completed so far (for tests and diagnostics).
    int completedCheckpoints() const;

private:
    static int onCommit(void* self, sqlite3* writer, const char* database, int pages);
    void run();
    void checkpoint(int mode);

    int thresholdPages_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    std::thread worker_;
};
