#include "common/WalCheckpointer.h"

#include <sqlite3.h>

#include "common/LogLogic.h"

namespace {

constexpr const char* kTag = "WalCheckpointer";

}  // namespace

WalCheckpointer::WalCheckpointer(const std::string& path, int thresholdPages)
    : thresholdPages_(thresholdPages) {
    // A connection learns that the database keeps a log only when it first reads it; until
    // then a checkpoint through it would do nothing.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogLogic::shared().log(
            LogLogic::ERROR, kTag,
            std::string("cannot open the checkpoint connection: ") + sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    worker_ = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() {
    finish();
}

void WalCheckpointer::attach(sqlite3* writer) {
    // A commit hook replaces the automatic checkpoint (which is itself such a hook).
    sqlite3_wal_hook(writer, &WalCheckpointer::onCommit, this);
}

int WalCheckpointer::onCommit(void* self, sqlite3*, const char*, int pages) {
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    if (pages >= checkpointer->thresholdPages_) {
        checkpointer->request();
    }
    return SQLITE_OK;
}

void WalCheckpointer::request() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::finish() {
    if (!worker_.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
    // Nothing writes any more: the log can be copied whole and emptied.
    checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
    sqlite3_close(db_);
    db_ = nullptr;
}

int WalCheckpointer::completedCheckpoints() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return completed_;
}

void WalCheckpointer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_) {
            return;
        }
        wanted_ = false;
        lock.unlock();
        // Passive: copies what no reader still needs and never waits for the writer.
        checkpoint(SQLITE_CHECKPOINT_PASSIVE);
        lock.lock();
    }
}

void WalCheckpointer::checkpoint(int mode) {
    int logFrames = 0;
    int copiedFrames = 0;
    const int result = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logFrames, &copiedFrames);
    if (result == SQLITE_BUSY || logFrames < 0) {
        return;  // another checkpoint is running (the next commit asks again), or no log
    }
    if (result != SQLITE_OK) {
        LogLogic::shared().log(LogLogic::ERROR, kTag,
                               std::string("checkpoint failed: ") + sqlite3_errmsg(db_));
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ++completed_;
}
