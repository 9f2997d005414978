#include "common/LocalStorageLogic.h"

#include <sqlite3.h>

#include "common/LogLogic.h"
#include "common/SecurityLogic.h"
#include "common/WalCheckpointer.h"
#include "engine/services/Files.h"

namespace {

constexpr const char* kTag = "LocalStorageLogic";

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY,value TEXT);";
constexpr const char* kSelect = "SELECT value FROM data WHERE key=?;";
constexpr const char* kReplace = "REPLACE INTO data (key, value) VALUES (?,?);";
constexpr const char* kDelete = "DELETE FROM data WHERE key=?;";
constexpr const char* kClear = "DELETE FROM data;";

// Write-ahead logging: a commit is complete in the log file before the write returns, so a
// killed process never loses it and never leaves a half-written table. NORMAL synchronisation
// keeps each commit free of a disk flush (the log is flushed at checkpoints); only a power
// cut may drop the latest commits, never the database's consistency.
constexpr const char* kSettings = "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;";

std::string defaultPath() {
    const std::string& dir = eg::Files::instance().writablePath();
    return dir.empty() ? std::string() : dir + LocalStorageLogic::FILE_NAME;
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

}  // namespace

LocalStorageLogic::LocalStorageLogic(SecurityLogic& cipher)
    : LocalStorageLogic(cipher, defaultPath()) {}

LocalStorageLogic::LocalStorageLogic(SecurityLogic& cipher, const std::string& path)
    : cipher_(cipher) {
    init(path);
}

LocalStorageLogic::~LocalStorageLogic() {
    free();
}

void LocalStorageLogic::init(const std::string& path) {
    if (initialized_) {
        return;
    }
    const std::string target = path.empty() ? MEMORY_PATH : path;
    if (!open(target)) {
        logError("error happens when db is initialized.");
        free();
        if (target != MEMORY_PATH && open(MEMORY_PATH)) {
            LogLogic::shared().log(LogLogic::ERROR, kTag,
                                   "the local storage is kept in memory for this run; "
                                   "nothing will be saved");
        }
    }
    initialized_ = true;
}

bool LocalStorageLogic::open(const std::string& path) {
    path_ = path;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        return false;
    }
    if (!configure() || sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !prepare(kSelect, &selectStatement_) || !prepare(kReplace, &replaceStatement_) ||
        !prepare(kDelete, &deleteStatement_) || !prepare(kClear, &clearStatement_)) {
        return false;
    }
    open_ = true;
    return true;
}

bool LocalStorageLogic::configure() {
    if (path_ == MEMORY_PATH) {
        return true;
    }
    if (sqlite3_exec(db_, kSettings, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    auto checkpointer = std::make_unique<WalCheckpointer>(path_);
    if (checkpointer->isReady()) {
        checkpointer->attach(db_);
        checkpointer_ = std::move(checkpointer);
    }
    return true;
}

bool LocalStorageLogic::prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK;
}

bool LocalStorageLogic::runToCompletion(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

void LocalStorageLogic::setValue(const std::string& key, const std::string& value) {
    if (!open_) {
        return;
    }
    bindText(replaceStatement_, 1, key);
    bindText(replaceStatement_, 2, cipher_.encrypt(value));
    if (!runToCompletion(replaceStatement_)) {
        logError("error happens when the value is set");
    }
}

bool LocalStorageLogic::getValue(const std::string& key, std::string& value) {
    if (!open_) {
        return false;
    }
    sqlite3_reset(selectStatement_);
    bindText(selectStatement_, 1, key);
    int result = sqlite3_step(selectStatement_);
    const unsigned char* text =
        result == SQLITE_ROW ? sqlite3_column_text(selectStatement_, 0) : nullptr;
    std::string hex;
    if (text != nullptr) {
        hex.assign(reinterpret_cast<const char*>(text),
                   static_cast<std::size_t>(sqlite3_column_bytes(selectStatement_, 0)));
    }
    // Resetting ends the read, so the log can be checkpointed behind it.
    sqlite3_reset(selectStatement_);
    sqlite3_clear_bindings(selectStatement_);

    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        logError("error happens when the value is got");
        return false;
    }
    if (text == nullptr) {
        logInfo("text is null when the value is got");
        return false;
    }
    if (!cipher_.decrypt(hex, value)) {
        LogLogic::shared().log(LogLogic::ERROR, kTag,
                               "the stored value of key " + key + " is not hexadecimal text (" +
                                   std::to_string(hex.size()) + " characters)");
        return false;
    }
    return true;
}

void LocalStorageLogic::remove(const std::string& key) {
    if (!open_) {
        return;
    }
    bindText(deleteStatement_, 1, key);
    if (!runToCompletion(deleteStatement_)) {
        logError("error happens when the value is removed");
    }
}

void LocalStorageLogic::clear() {
    if (!open_) {
        return;
    }
    if (!runToCompletion(clearStatement_)) {
        logError("error happens when in the local storage is cleared.");
    }
}

void LocalStorageLogic::checkpointLog() {
    if (checkpointer_) {
        checkpointer_->request();
    }
}

void LocalStorageLogic::checkpointBeforeExit() {
    if (checkpointer_) {
        checkpointer_->finish();
    }
}

void LocalStorageLogic::free() {
    // The checkpointer's last checkpoint runs while the game's connection is still open, so
    // that closing it finds nothing left to copy.
    checkpointer_.reset();
    for (sqlite3_stmt** statement :
         {&selectStatement_, &replaceStatement_, &deleteStatement_, &clearStatement_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    open_ = false;
    initialized_ = false;
}

void LocalStorageLogic::logError(const char* message) const {
    LogLogic::shared().log(LogLogic::ERROR, kTag, message);
    if (db_ != nullptr) {
        LogLogic::shared().log(LogLogic::ERROR, kTag,
                               std::string("sqlite: ") + sqlite3_errmsg(db_) + " (" + path_ + ")");
    }
}

void LocalStorageLogic::logInfo(const char* message) const {
    LogLogic::shared().log(LogLogic::INFO, kTag, message);
}
