/*
 * Keeps enciphered key-value pairs in one SQLite table and carries on in memory when the file
 * cannot be used. Opening inspects an existing non-empty file read-only, perhaps moves it aside,
 * then opens it for writing, configures it, creates the table, prepares the statements and only
 * then sets open_. Reads and writes pass through the cipher and update storedText_, the enciphered
 * text each row is known to hold, which lets setValue skip unchanged writes. Failures, removals
 * and rollbacks therefore drop entries from it. free returns the object to its closed state, so it
 * can be opened again.
 */
#include "common/LocalStorageLogic.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "common/LogLogic.h"
#include "common/SecurityLogic.h"
#include "common/WalCheckpointer.h"
#include "engine/services/Files.h"

namespace {

constexpr const char* kTag = "LocalStorageLogic";

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY,value TEXT);";
constexpr const char* kSelect = "SELECT value FROM data WHERE key=?;";
// One statement serves both insert and update: key is the primary key, so an existing row with the
// same key is deleted before the new one goes in.
constexpr const char* kReplace = "REPLACE INTO data (key, value) VALUES (?,?);";
constexpr const char* kDelete = "DELETE FROM data WHERE key=?;";
constexpr const char* kClear = "DELETE FROM data;";
constexpr const char* kBackupSchema =
    "CREATE TABLE IF NOT EXISTS backup(key TEXT NOT NULL,value TEXT NOT NULL,"
    "time INTEGER NOT NULL,PRIMARY KEY(key,value));";
// Parameter 1 is the time and parameter 2 the key. The row is copied inside SQLite without being
// deciphered, and OR IGNORE leaves a key and value pair that is already kept alone, with its first
// time.
constexpr const char* kBackup =
    "INSERT OR IGNORE INTO backup(key,value,time) SELECT key,value,? FROM data WHERE key=?;";

// Write-ahead logging: a commit is complete in the log file before the write returns, so a
// killed process never loses it and never leaves a half-written table. NORMAL synchronisation
// keeps each commit free of a disk flush (the log is flushed at checkpoints); only a power
// cut may drop the latest commits, never the database's consistency.
constexpr const char* kSettings = "PRAGMA journal_mode=WAL;PRAGMA synchronous=NORMAL;";

// The file name is appended with nothing in between, so the directory has to end in a separator.
// An empty result makes init choose the in-memory database.
std::string defaultPath() {
    const std::string& dir = eg::Files::instance().writablePath();
    return dir.empty() ? std::string() : dir + LocalStorageLogic::FILE_NAME;
}

// SQLITE_TRANSIENT makes SQLite take its own copy before the bind returns, so the string may be
// gone by the time the statement is stepped.
void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// The byte count is asked for after the text, because fetching the text may convert the column and
// change its size. A NULL column comes back as an empty string, so a caller that must tell the two
// apart checks the column type itself.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text),
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// "20261225-101500" in UTC, for names of files moved aside.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// SQLite keeps process-wide memory statistics behind one mutex that every allocation of every
// connection takes. The game never reads them, and the checkpoint thread's connection
// allocates while the main thread commits: a commit could wait for that mutex while the other
// thread, holding it, was not running. Turned off before SQLite's first use (later calls are
// refused by SQLite and change nothing).
void turnOffMemoryStatistics() {
    // The initialiser of a function-local static runs once per process, even when several threads
    // arrive together, so repeated opens do not configure SQLite again.
    static const int result = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)result;
}

}  // namespace

LocalStorageLogic::LocalStorageLogic(SecurityLogic& cipher)
    : LocalStorageLogic(cipher, defaultPath()) {}

// Only a reference to the cipher is held, so the cipher has to outlive this object.
LocalStorageLogic::LocalStorageLogic(SecurityLogic& cipher, const std::string& path)
    : cipher_(cipher) {
    init(path);
}

LocalStorageLogic::~LocalStorageLogic() {
    free();
}

// Failure is not returned: callers learn of it from isOpen and isFallback. If the in-memory
// database cannot be opened either, the store stays closed and setValue, lookup and the other
// operations refuse to work.
void LocalStorageLogic::init(const std::string& path) {
    if (initialized_) {
        return;
    }
    const std::string target = path.empty() ? MEMORY_PATH : path;
    if (!open(target, Mode::ReadWrite)) {
        logError("error happens when db is initialized.");
        // Closes whatever the failed attempt left half open before db_ is reused. It also clears
        // fallback_, which is why that flag is set only after this call.
        free();
        if (target != MEMORY_PATH && open(MEMORY_PATH, Mode::ReadWrite)) {
            fallback_ = true;
            LogLogic::shared().log(LogLogic::ERROR, kTag,
                                   "the local storage is kept in memory for this run; "
                                   "nothing will be saved");
        }
    }
    initialized_ = true;
}

bool LocalStorageLogic::openReadOnly(const std::string& path, std::string& error) {
    free();
    initialized_ = true;
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) {
        error = "no player store at " + path;
        return false;
    }
    if (!openFile(path, Mode::ReadOnly)) {
        // A failed open normally still leaves a handle in db_ that carries the reason, so the
        // message has to be built before free closes it.
        error = "cannot open " + path + ": " + sqlite3_errmsg(db_);
        free();
        return false;
    }
    const Schema schema = inspect();
    // Preparing the write statements changes nothing in the file, so the same four are prepared
    // for a reader too. It is stepping one of them that SQLite refuses on a read-only connection.
    if (schema != Schema::Ours || !prepareAll()) {
        error = schema == Schema::Foreign ? path + " holds another program's tables; not read"
                                          : path + " is not a readable player store";
        free();
        initialized_ = true;
        return false;
    }
    open_ = true;
    return true;
}

bool LocalStorageLogic::open(const std::string& path, Mode mode) {
    path_ = path;
    if (path != MEMORY_PATH) {
        std::error_code failure;
        // A missing or zero-length file needs no inspection, as there is nothing to preserve. On
        // an error file_size returns the largest uintmax_t, which is greater than 0, so the error
        // code has to be tested as well.
        if (std::filesystem::file_size(path, failure) > 0 && !failure) {
            // Looked at without write access first, so that a file which is not this store's
            // is moved aside exactly as it was found.
            if (openFile(path, Mode::ReadOnly)) {
                const Schema schema = inspect();
                // The inspecting connection is closed before the file is renamed, and before db_
                // is overwritten by the open for writing.
                sqlite3_close(db_);
                db_ = nullptr;
                // Ours, Empty and Unknown go on to the normal open below. When the rename fails,
                // open gives up instead of creating tables in a file that is not this store's, and
                // init falls back to memory.
                if ((schema == Schema::Foreign || schema == Schema::Unreadable) &&
                    !moveAside(schema == Schema::Foreign ? "foreign" : "damaged")) {
                    return false;
                }
            }
            path_ = path;
        }
    }
    if (!openFile(path, mode)) {
        return false;
    }
    // The order matters: the settings come before the first write, and the data table has to exist
    // before statements naming it can be prepared.
    if (!configure() || !exec(kSchema) || !prepareAll()) {
        return false;
    }
    open_ = true;
    return true;
}

bool LocalStorageLogic::openFile(const std::string& path, Mode mode) {
    // Has to come before sqlite3_open_v2, which initialises the library; after that SQLite no
    // longer accepts the setting.
    turnOffMemoryStatistics();
    path_ = path;
    mode_ = mode;
    const int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        return false;
    }
    // A reader never folds the log into the file when it closes.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, mode == Mode::ReadOnly ? 1 : 0,
                      nullptr);
    // The timeout belongs to the connection, so it is set on every open, before the first
    // statement that might meet a lock.
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    return true;
}

// Ours: the data table with its two columns, perhaps the backup table, and their automatic
// indexes. Anything else in the file belongs to another program.
LocalStorageLogic::Schema LocalStorageLogic::inspect() {
    sqlite3_stmt* check = nullptr;
    // Opening a database reads little or nothing of it, so a file that is not a database is
    // usually noticed only here, by the first statement that needs its pages.
    const bool prepared = prepare("PRAGMA quick_check;", &check);
    const int result = prepared ? sqlite3_step(check) : sqlite3_errcode(db_);
    const std::string verdict = result == SQLITE_ROW ? columnText(check, 0) : std::string();
    sqlite3_finalize(check);
    if (result != SQLITE_ROW) {
        // Only a file that is no database, or a damaged one, counts as unreadable; a busy or
        // inaccessible file is left where it is.
        const int primary = result & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Schema::Unreadable
                                                                     : Schema::Unknown;
    }
    if (verdict != "ok") {
        return Schema::Unreadable;
    }
    sqlite3_stmt* listing = nullptr;
    if (!prepare("SELECT type,name FROM sqlite_master;", &listing)) {
        return Schema::Unknown;
    }
    // Becomes Ours only once an entry named data is met. A file holding just the backup table
    // stays Empty, and open then adds the data table to it.
    Schema schema = Schema::Empty;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(listing)) == SQLITE_ROW) {
        const std::string type = columnText(listing, 0);
        const std::string name = columnText(listing, 1);
        const bool ownTable = type == "table" && (name == "data" || name == BACKUP_TABLE);
        // SQLite creates these indexes itself for the text primary keys, for example
        // sqlite_autoindex_data_1. rfind with position 0 matches only at the start of the name.
        const bool ownIndex = type == "index" && name.rfind("sqlite_autoindex_", 0) == 0;
        if (!ownTable && !ownIndex) {
            schema = Schema::Foreign;
            break;
        }
        if (name == "data") {
            schema = Schema::Ours;
        }
    }
    sqlite3_finalize(listing);
    // Any end other than SQLITE_DONE means the listing broke off, so the entries seen so far do
    // not settle what the file is. A foreign entry is proof by itself, and the loop stops on it
    // before reaching the end.
    if (step != SQLITE_DONE && schema != Schema::Foreign) {
        return Schema::Unknown;
    }
    if (schema != Schema::Ours) {
        return schema;
    }
    sqlite3_stmt* columns = nullptr;
    std::string names;
    if (prepare("SELECT name FROM pragma_table_info('data');", &columns)) {
        while (sqlite3_step(columns) == SQLITE_ROW) {
            names += columnText(columns, 0) + ",";
        }
    }
    sqlite3_finalize(columns);
    // Names are joined in column order, so a table declared with value before key gives
    // "value,key," and counts as Foreign, as does one with a third column.
    return names == "key,value," ? Schema::Ours : Schema::Foreign;
}

// Renames the file (and its log and index files) to "<path>.<why>-<time>"; the game then
// starts on a fresh store.
bool LocalStorageLogic::moveAside(const std::string& why) {
    // For local.storage this gives a name such as local.storage.foreign-20261225-101500. The log's
    // suffix goes after the whole name, so SQLite still finds the log beside the moved database.
    const std::string aside = path_ + "." + why + "-" + timeStamp();
    std::error_code failure;
    std::filesystem::rename(path_, aside, failure);
    if (failure) {
        LogLogic::shared().log(LogLogic::ERROR, kTag,
                               "cannot move " + path_ + " aside: " + failure.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        // These files exist only if the database was used with a write-ahead log, so a failed
        // rename here is normal and ignored.
        std::error_code ignored;
        std::filesystem::rename(path_ + suffix, aside + suffix, ignored);
    }
    LogLogic::shared().log(LogLogic::ERROR, kTag,
                           path_ + " is not a player store of this game (" + why +
                               "); it was moved unchanged to " + aside +
                               " and a new store was started");
    return true;
}

bool LocalStorageLogic::configure() {
    // An in-memory database cannot use a write-ahead log, and a reader must not change the journal
    // mode, which is recorded in the file.
    if (path_ == MEMORY_PATH || mode_ == Mode::ReadOnly) {
        return true;
    }
    if (!exec(kSettings)) {
        return false;
    }
    auto checkpointer = std::make_unique<WalCheckpointer>(path_);
    // A checkpointer that is not ready is dropped and the store opens without one; checkpointLog
    // and checkpointBeforeExit then do nothing.
    if (checkpointer->isReady()) {
        checkpointer->attach(db_);
        checkpointer_ = std::move(checkpointer);
    }
    return true;
}

bool LocalStorageLogic::prepareAll() {
    return prepare(kSelect, &selectStatement_) && prepare(kReplace, &replaceStatement_) &&
           prepare(kDelete, &deleteStatement_) && prepare(kClear, &clearStatement_);
}

bool LocalStorageLogic::prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK;
}

bool LocalStorageLogic::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The reset ends the statement's hold on the database and makes it ready for the next bind, and
// clearing the bindings releases SQLite's copies of the key and value. Both happen on failure too.
bool LocalStorageLogic::runToCompletion(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool LocalStorageLogic::setValue(const std::string& key, const std::string& value) {
    if (!open_) {
        return false;
    }
    std::string stored = cipher_.encrypt(value);
    // The comparison is between enciphered texts, so a write is skipped only when the cipher
    // yields exactly the text the row holds, not merely when the plain value is the same.
    const auto known = storedText_.find(key);
    if (known != storedText_.end() && known->second == stored) {
        return true;
    }
    bindText(replaceStatement_, 1, key);
    bindText(replaceStatement_, 2, stored);
    if (!runToCompletion(replaceStatement_)) {
        // The remembered text goes after a failed write, so the next setValue for this key reaches
        // the table.
        storedText_.erase(key);
        logError("error happens when the value is set");
        return false;
    }
    storedText_[key] = std::move(stored);
    return true;
}

bool LocalStorageLogic::getValue(const std::string& key, std::string& value) {
    return lookup(key, value) == Lookup::Found;
}

LocalStorageLogic::Lookup LocalStorageLogic::lookup(const std::string& key, std::string& value) {
    if (!open_) {
        return Lookup::Absent;
    }
    // SQLite refuses to bind to a statement that is in the middle of a run, so it is reset first.
    sqlite3_reset(selectStatement_);
    bindText(selectStatement_, 1, key);
    int result = sqlite3_step(selectStatement_);
    // The value column may hold NULL, and such a row is treated like a missing one. An empty
    // string is not NULL and goes on to the cipher.
    const bool present =
        result == SQLITE_ROW && sqlite3_column_type(selectStatement_, 0) != SQLITE_NULL;
    // Copied into a string because SQLite's pointer to the column text is no longer valid after
    // the reset below.
    const std::string hex = present ? columnText(selectStatement_, 0) : std::string();
    // Resetting ends the read, so the log can be checkpointed behind it.
    sqlite3_reset(selectStatement_);
    sqlite3_clear_bindings(selectStatement_);

    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        storedText_.erase(key);
        logError("error happens when the value is got");
        return Lookup::Absent;
    }
    if (!present) {
        storedText_.erase(key);
        logInfo("text is null when the value is got");
        return Lookup::Absent;
    }
    // Remembered before deciphering, since the map describes what the row holds whether or not the
    // cipher can read it.
    storedText_[key] = hex;
    if (!cipher_.decrypt(hex, value)) {
        LogLogic::shared().log(LogLogic::ERROR, kTag,
                               "the stored value of key " + key + " is not hexadecimal text (" +
                                   std::to_string(hex.size()) + " characters)");
        return Lookup::Unreadable;
    }
    return Lookup::Found;
}

bool LocalStorageLogic::remove(const std::string& key) {
    if (!open_) {
        return false;
    }
    // Forgotten before the delete is tried: if the delete fails, the only cost is that the next
    // setValue writes even an unchanged value.
    storedText_.erase(key);
    bindText(deleteStatement_, 1, key);
    if (!runToCompletion(deleteStatement_)) {
        logError("error happens when the value is removed");
        return false;
    }
    return true;
}

bool LocalStorageLogic::clear() {
    if (!open_) {
        return false;
    }
    storedText_.clear();
    if (!runToCompletion(clearStatement_)) {
        logError("error happens when in the local storage is cleared.");
        return false;
    }
    return true;
}

bool LocalStorageLogic::keepCopy(const std::string& key, std::string& where) {
    if (!open_ || mode_ == Mode::ReadOnly) {
        return false;
    }
    sqlite3_stmt* copy = nullptr;
    bool copied = exec(kBackupSchema) && prepare(kBackup, &copy);
    if (copied) {
        sqlite3_bind_int64(copy, 1, static_cast<sqlite3_int64>(std::time(nullptr)));
        bindText(copy, 2, key);
        copied = sqlite3_step(copy) == SQLITE_DONE;
    }
    sqlite3_finalize(copy);
    if (copied) {
        where = std::string("table ") + BACKUP_TABLE + " of " + path_;
    }
    return copied;
}

bool LocalStorageLogic::begin() {
    if (!open_) {
        return false;
    }
    // IMMEDIATE takes the write lock now, so a conflict with another connection shows up here,
    // after at most the busy timeout, and not at some later write inside the transaction.
    if (transactionDepth_ == 0 && !exec("BEGIN IMMEDIATE;")) {
        logError("error happens when a transaction begins");
        return false;
    }
    ++transactionDepth_;
    return true;
}

bool LocalStorageLogic::commit() {
    if (!open_ || transactionDepth_ == 0) {
        return false;
    }
    // With begin called twice the depth is 2: the first commit lowers it to 1 and returns true
    // with nothing committed yet, and the second reaches 0 and runs COMMIT.
    if (--transactionDepth_ > 0) {
        return true;
    }
    if (!exec("COMMIT;")) {
        logError("error happens when a transaction is committed");
        // A COMMIT that fails, on a lock for instance, can leave the transaction open, and the
        // next BEGIN would then fail. The whole map is cleared because it may hold texts written
        // inside the abandoned transaction.
        exec("ROLLBACK;");
        storedText_.clear();
        return false;
    }
    return true;
}

void LocalStorageLogic::rollback() {
    if (!open_ || transactionDepth_ == 0) {
        return;
    }
    // Drops every level at once: after a rollback at depth 2, the outer commit finds depth 0 and
    // returns false.
    transactionDepth_ = 0;
    exec("ROLLBACK;");
    storedText_.clear();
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
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // left. Finalising or closing a null pointer does nothing, so free also works on a store that
    // opened only partly and when called twice.
    for (sqlite3_stmt** statement :
         {&selectStatement_, &replaceStatement_, &deleteStatement_, &clearStatement_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    storedText_.clear();
    open_ = false;
    fallback_ = false;
    initialized_ = false;
    transactionDepth_ = 0;
    mode_ = Mode::ReadWrite;
}

// SQLite's message describes the latest call on the connection, so this has to run before a
// rollback or close replaces it.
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
