#include "table/TableManager.h"

#include <map>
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

bool deciphersAhead(int id) {
    return id == TableManager::LEVEL || id == TableManager::DAILY_CHALLENGE_LEVEL;
}

}  // namespace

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

void TableManager::reload() {
    CTableSystem* tables = Singleton<CTableSystem>::GetInstancePtr();
    tables->Destroy();
    tables->Initial(TABLE_COUNT, MAX_SUB_TABLES);
    std::map<int, std::shared_future<Deciphered>> ahead;
    for (const TablePath& entry : s_allTablePath) {
        if (deciphersAhead(entry.id)) {
            ahead.emplace(entry.id, decipherAhead(entry).share());
        }
    }
    for (const TablePath& entry : s_allTablePath) {
        auto found = ahead.find(entry.id);
        if (found == ahead.end()) {
            loadTable(entry);
        } else {
            tables->SetPendingLoad(entry.id, [entry, deciphered = found->second] {
                loadDeciphered(entry, deciphered.get());
            });
        }
    }
}

// The file is found on the main thread, where the file service lives; reading and deciphering
// it are plain file reads and computation. Without a free thread the work runs at `get`
// instead.
std::future<TableManager::Deciphered> TableManager::decipherAhead(const TablePath& entry) {
    return std::async(std::launch::async | std::launch::deferred,
                      [fullPath = FileHelp::fullPathForReading(entry.path)] {
                          Deciphered deciphered;
                          deciphered.ok = CDataTable::DecipherFile(fullPath, deciphered.plain);
                          return deciphered;
                      });
}

void TableManager::loadDeciphered(const TablePath& entry, const Deciphered& deciphered) {
    if ((deciphered.ok && Singleton<CTableSystem>::GetInstancePtr()->LoadTableFromMemory(
                              entry.id, entry.path, deciphered.plain.data(),
                              static_cast<int>(deciphered.plain.size()))) ||
        loadPackagedCopy(entry)) {
        return;
    }
    QX_FATAL((std::string(entry.path) + " table init fail").c_str());
}

void TableManager::loadTable(const TablePath& entry) {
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
    files.removeFile(files.writablePath() + RESOURCE_LIST_PATH);
    std::string plain;
    if (!CDataTable::DecipherFile(files.fullPathForFilename(entry.path), plain)) {
        return false;
    }
    return Singleton<CTableSystem>::GetInstancePtr()->LoadTableFromMemory(
        entry.id, entry.path, plain.data(), static_cast<int>(plain.size()));
}
