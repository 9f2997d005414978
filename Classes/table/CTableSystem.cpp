/*
 * Holds the loaded tables in one vector of slots, main ids first and sub-table ids after them.
 * Initial() sets the size, so it has to run before any load; until then each id is refused. A main
 * slot is filled from a file, from memory, by adopting a finished table, or by a pending load that
 * runs when the slot is first read. Tables loaded here get the registry as their owner, which lets
 * their "sub" cells come back through InitSubFile() for further slots.
 */
#include "table/CTableSystem.h"

#include <cstring>
#include <string_view>

#include "base/Logger.h"

namespace {

const Logger& logger() {
    static const Logger instance("Table");
    return instance;
}

// Compares plain ASCII ranges, so the locale has no influence and the bytes of a non-ASCII UTF-8
// character are refused.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

}  // namespace

CTableSystem::~CTableSystem() {
    Destroy();
}

// Negative counts are taken as zero. With counts 3 and 2 the vector has five slots: ids 0 to 2 are
// main tables, and the first sub-table gets id 3.
void CTableSystem::Initial(int mainCount, int subCount) {
    Destroy();
    mainCount_ = mainCount > 0 ? mainCount : 0;
    maxSubCount_ = subCount > 0 ? subCount : 0;
    tables_.resize(static_cast<std::size_t>(mainCount_) + maxSubCount_);
    nextSubId_ = mainCount_;
}

void CTableSystem::Destroy() {
    // Pending loads go first, so that no callback registered for the old tables can fill a slot of
    // the next set.
    DropPendingLoads();
    tables_.clear();
    mainCount_ = 0;
    maxSubCount_ = 0;
    nextSubId_ = -1;
}

bool CTableSystem::CanUseMainSlot(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= tables_.size()) {
        logger().debug("TableSystem init file faild! Wrong id : %d", id);
        return false;
    }
    // Refusing a taken slot, instead of replacing its table, keeps the rows already handed out
    // from that table valid.
    if (tables_[id] != nullptr) {
        logger().debug("TableSystem init file faild! Id has been used: %d", id);
        return false;
    }
    return true;
}

bool CTableSystem::LoadIntoMainSlot(int id, std::unique_ptr<CDataTable> table, bool loaded) {
    // A failed table leaves its slot empty so that another copy can be loaded into it.
    if (loaded) {
        tables_[id] = std::move(table);
    }
    return loaded;
}

bool CTableSystem::InitFile(int id, const char* fileName) {
    if (!CanUseMainSlot(id)) {
        return false;
    }
    auto table = std::make_unique<CDataTable>(fileName, this);
    // The table is loaded before it enters its slot; sub-tables it pulls in meanwhile take ids of
    // their own.
    const bool loaded = table->Initial();
    return LoadIntoMainSlot(id, std::move(table), loaded);
}

bool CTableSystem::LoadTableFromMemory(int id, const char* name, const char* data, int length) {
    if (!CanUseMainSlot(id)) {
        return false;
    }
    auto table = std::make_unique<CDataTable>(name, this);
    const bool loaded = table->InitFromMemory(data, length);
    return LoadIntoMainSlot(id, std::move(table), loaded);
}

int CTableSystem::InitSubFile(const char* fileName) {
    // No name, no sub-table and no id taken.
    if (fileName == nullptr || fileName[0] == '\0') {
        return -1;
    }
    // Every named sub-table consumes an id, whatever becomes of it.
    const int id = GetNextSubTableId();
    if (id < mainCount_ || id >= mainCount_ + maxSubCount_) {
        logger().debug("TableSystem init sub file faild! Wrong id : %d", id);
        return -1;
    }
    if (tables_[id] != nullptr) {
        logger().debug("TableSystem init sub file faild! Id has been used: %d", id);
        return -1;
    }
    // The name comes from a table cell: it must stay inside the table folder.
    // A path longer than a table keeps would be cut and name another file.
    const std::string path = std::string(SUB_TABLE_DIR) + fileName;
    // The folder's 15 characters count towards the limit of 255, so a sub-table's name can have at
    // most 240.
    if (!IsSafeRelativeName(fileName) || path.size() > CDataTable::MAX_FILE_NAME) {
        logger().error("TableSystem init sub file faild! Unsafe file name, id=%d", id);
        return -1;
    }
    // The table keeps its slot even when it fails to load.
    tables_[id] = std::make_unique<CDataTable>(path.c_str(), this);
    // Loading may reenter this method for nested sub-tables. They draw later ids and the vector is
    // not resized, so this slot stays in place.
    if (!tables_[id]->Initial()) {
        logger().debug("TableSystem init sub file [%s] faild! Initial return False, id=%d",
                       path.c_str(), id);
        return -1;
    }
    return id;
}

bool CTableSystem::AdoptTable(int id, std::unique_ptr<CDataTable> table) {
    // The table is passed by value, so a refused one is destroyed on return.
    if (table == nullptr || !CanUseMainSlot(id)) {
        return false;
    }
    return LoadIntoMainSlot(id, std::move(table), true);
}

void CTableSystem::SetPendingLoad(int id, std::function<void()> load, std::function<bool()> ready) {
    // A second registration for the same id replaces the first.
    pendingLoads_[id] = {std::move(load), std::move(ready)};
}

void CTableSystem::RunPendingLoad(int id) const {
    const auto found = pendingLoads_.find(id);
    if (found == pendingLoads_.end()) {
        return;
    }
    // The callback is moved out and its entry erased before it runs: a load that reads its own id
    // through GetTableById() then finds nothing pending and does not recurse.
    const std::function<void()> load = std::move(found->second.load);
    pendingLoads_.erase(found);
    load();
}

void CTableSystem::RunPendingLoads() {
    // The ids are collected first because running a load erases its entry, which would invalidate
    // the loop's iterator. An id whose load has run in the meantime is skipped by
    // RunPendingLoad().
    std::vector<int> ids;
    for (const auto& [id, pending] : pendingLoads_) {
        if (!pending.ready || pending.ready()) {
            ids.push_back(id);
        }
    }
    for (int id : ids) {
        RunPendingLoad(id);
    }
}

void CTableSystem::DropPendingLoads() {
    pendingLoads_.clear();
}

CDataTable* CTableSystem::GetTableById(int id) const {
    // Though const, this can load the table and block until its preparation is done. A slot that
    // is still empty afterwards gives null.
    RunPendingLoad(id);
    if (id < 0 || static_cast<std::size_t>(id) >= tables_.size() ||
        id >= mainCount_ + maxSubCount_) {
        logger().debug("TableSystem GetTableById faild! Wrong id : %d", id);
        return nullptr;
    }
    return tables_[id].get();
}

int CTableSystem::GetNextSubTableId() {
    return nextSubId_++;
}

bool CTableSystem::IsSafeRelativeName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return false;
    }
    std::string_view rest(name);
    // Checks one segment per round: "a/b.txt" passes as "a" and "b.txt", while "a/../b" stops at
    // "..". A leading, doubled or trailing slash shows up as an empty segment.
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (char c : segment) {
            if (!isNameCharacter(c)) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(slash + 1);
    }
}
