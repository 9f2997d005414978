/*
 * Fills the registry with the catalogue's tables when an engine context first asks for the
 * manager. Most are loaded on the spot by reload(); the level tables are prepared apart from the
 * registry and put in by a pending load. Preparation does the work that needs no shared state, and
 * loadPrepared() does the rest on the thread that runs the pending load. Both routes fall back to
 * the packaged copy of a table that does not load, and stop the process if that fails too.
 */
#include "table/TableManager.h"

#include <chrono>
#include <string>

#include "base/FatalAssert.h"
#include "base/Logger.h"
#include "engine/core/Context.h"
#include "engine/services/Files.h"
#include "help/FileHelp.h"
#include "table/CTableSystem.h"

namespace {

const Logger& logger() {
    static const Logger instance("TableManager");
    return instance;
}

// Both loops of reload() use this test, so an entry is either registered or loaded directly, never
// both.
bool preparedAhead(int id) {
    return id == TableManager::LEVEL || id == TableManager::DAILY_CHALLENGE_LEVEL;
}

// A table loaded without an owner holds 0 in its "sub" cells, so one with such a column cannot be
// adopted as it is.
bool hasSubColumn(const CDataTable& table) {
    for (int col = 0; col < table.GetColCount(); ++col) {
        if (table.GetColType(col) == CDataTable::FT_SUB) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Each id must be below TABLE_COUNT, the number of main slots reload() asks for, and occur once,
// since a taken slot refuses a second table.
const std::array<TableManager::TablePath, TableManager::TABLE_COUNT> TableManager::s_allTablePath =
    {{
        {IAP_SHOP, "dynamic/tables/iap_shop.txt"},
        {GAME_CONFIG, "dynamic/tables/game_config.txt"},
        {CLIENT_CONFIG, "dynamic/tables/client_config.txt"},
        {LOCAL_CONFIG, "dynamic/tables/local_config.txt"},
        {AUDIO, "dynamic/tables/audio.txt"},
        {LEVEL, "dynamic/tables/level.txt"},
        {CHAPTER, "dynamic/tables/chapter.txt"},
        {EXTRA_WORD, "dynamic/tables/extra_word.txt"},
        {DAILY_CHALLENGE, "dynamic/tables/daily_challenge.txt"},
        {DAILY_CHALLENGE_LEVEL, "dynamic/tables/daily_challenge_level.txt"},
        {USER_TYPE, "dynamic/tables/user_type.txt"},
        {GUIDE, "dynamic/tables/guide.txt"},
        {CHAPTER_REWARD_ADJUST, "dynamic/tables/chapter_reward_adjust.txt"},
    }};

namespace {

// The manager of the current engine context, which has loaded every table once.
struct TableManagerSlot {
    std::shared_ptr<TableManager> manager = [] {
        auto made = std::make_shared<TableManager>();
        made->reload();
        return made;
    }();
};

}  // namespace

std::shared_ptr<TableManager> TableManager::getInstance() {
    return eg::Context::current().get<TableManagerSlot>().manager;
}

// Runs the preparation of one table file on a helper thread (or, without a free thread, when
// its result is taken), started at once or at the first poll. The file and the table key are
// found here, on the main thread, where the file service and the settings live; reading,
// deciphering and loading the file touch nothing shared.
class TableManager::Preparation {
public:
    Preparation(const TablePath& entry, bool startNow)
        : entry_(entry), fullPath_(FileHelp::fullPathForReading(entry.path)) {
        if (startNow) {
            start();
        }
    }

    // True when taking the result would not wait for the helper thread.
    bool poll() {
        // Only a timeout means that the work is still running. A deferred task counts as ready: no
        // thread will ever finish it, and it runs inside take().
        start();
        return result_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    }

    Prepared take() {
        // The future gives its result once and is invalid afterwards, so neither take() nor poll()
        // may follow. The registry ensures this by erasing the pending entry before running its
        // load.
        start();
        return result_.get();
    }

private:
    void start() {
        if (started_) {
            return;
        }
        started_ = true;
        // With both launch flags the library may start a thread or defer the work to the get()
        // call. The captures are evaluated here, on the calling thread, and are copies, so the
        // task never refers back to this object.
        result_ = std::async(std::launch::async | std::launch::deferred,
                             [fullPath = fullPath_, key = CDataTable::TableKey(),
                              path = entry_.path] { return prepare(fullPath, key, path); });
    }

    TablePath entry_;
    std::string fullPath_;
    bool started_ = false;
    // A future from std::async waits in its destructor for a running task, so releasing the last
    // reference to a preparation blocks until prepare() returns; a deferred task that was not
    // asked for never runs.
    std::future<Prepared> result_;
};

void TableManager::reload() {
    CTableSystem* tables = Singleton<CTableSystem>::GetInstancePtr();
    tables->Destroy();
    tables->Initial(TABLE_COUNT, MAX_SUB_TABLES);
    // The tables prepared ahead come first, so that a helper thread can work on LEVEL while this
    // thread loads the others below.
    for (const TablePath& entry : s_allTablePath) {
        if (preparedAhead(entry.id)) {
            // Only LEVEL starts at once; the other one waits for its first poll or read.
            registerAhead(entry, entry.id == LEVEL);
        }
    }
    for (const TablePath& entry : s_allTablePath) {
        if (!preparedAhead(entry.id)) {
            loadTable(entry);
        }
    }
}

void TableManager::registerAhead(const TablePath& entry, bool startNow) {
    // Shared because both callbacks use the same preparation, and because std::function needs
    // copyable captures while a future can only be moved.
    const auto preparation = std::make_shared<Preparation>(entry, startNow);
    Singleton<CTableSystem>::GetInstancePtr()->SetPendingLoad(
        entry.id,
        [entry, preparation] {
            Prepared prepared = preparation->take();
            loadPrepared(entry, prepared);
        },
        [preparation] { return preparation->poll(); });
}

// Has three outcomes: a finished table, plain text alone when "sub" columns need the registry, or
// ok left unset when deciphering or loading fails.
TableManager::Prepared TableManager::prepare(const std::string& fullPath, const std::string& key,
                                             const char* path) {
    Prepared prepared;
    if (!CDataTable::DecipherFile(fullPath, key, prepared.plain)) {
        return prepared;
    }
    auto table = std::make_unique<CDataTable>(path, nullptr);
    prepared.ok =
        table->InitFromMemory(prepared.plain.data(), static_cast<int>(prepared.plain.size()));
    if (prepared.ok && !hasSubColumn(*table)) {
        prepared.table = std::move(table);
        // The table holds its own copy of the strings, so the text is freed now instead of waiting
        // in memory for the pending load.
        prepared.plain = std::string();
    }
    return prepared;
}

void TableManager::loadPrepared(const TablePath& entry, Prepared& prepared) {
    CTableSystem* tables = Singleton<CTableSystem>::GetInstancePtr();
    // A finished table is adopted. Otherwise a good text is loaded a second time, now with the
    // registry as owner so that its "sub" cells are resolved; a failed preparation goes straight
    // to the packaged copy.
    const bool loaded = prepared.table != nullptr
                            ? tables->AdoptTable(entry.id, std::move(prepared.table))
                            : prepared.ok && tables->LoadTableFromMemory(
                                                 entry.id, entry.path, prepared.plain.data(),
                                                 static_cast<int>(prepared.plain.size()));
    if (loaded || loadPackagedCopy(entry)) {
        return;
    }
    QX_FATAL((std::string(entry.path) + " table init fail").c_str());
}

void TableManager::loadTable(const TablePath& entry) {
    // The packaged copy is tried only after InitFile() fails, and can use the same id because the
    // slot is still empty.
    if (Singleton<CTableSystem>::GetInstancePtr()->InitFile(entry.id, entry.path) ||
        loadPackagedCopy(entry)) {
        return;
    }
    QX_FATAL((std::string(entry.path) + " table init fail").c_str());
}

bool TableManager::loadPackagedCopy(const TablePath& entry) {
    eg::Files& files = eg::Files::instance();
    if (files.writablePath().empty() ||
        files.getStringFromFile(files.writablePath() + entry.path).empty()) {
        return false;  // the packaged copy itself failed
    }
    logger().error("downloaded table %s does not load; using the packaged copy", entry.path);
    // This happens before the packaged copy is tried, so the list is removed even if that copy
    // fails as well. The downloaded table itself is left in place.
    files.removeFile(files.writablePath() + RESOURCE_LIST_PATH);
    std::string plain;
    if (!CDataTable::DecipherFile(files.fullPathForFilename(entry.path), plain)) {
        return false;
    }
    return Singleton<CTableSystem>::GetInstancePtr()->LoadTableFromMemory(
        entry.id, entry.path, plain.data(), static_cast<int>(plain.size()));
}
