#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/Singleton.h"
#include "table/CDataTable.h"

// The registry of every loaded table under a small integer id. Ids below the main count are
// the catalogue's tables, loaded by name; the ids above them are handed out, never reused, to
// the sub-tables that "sub" cells pull in. Reloading means Destroy() and loading again, which
// invalidates every row obtained before.
class CTableSystem : public Singleton<CTableSystem> {
public:
    // Where sub-tables live; a "sub" cell names a file below this folder.
    static constexpr const char* SUB_TABLE_DIR = "dynamic/tables/";

    // The game reaches the one registry through GetInstancePtr(); tests and tools may keep
    // their own.
    CTableSystem() = default;
    CTableSystem(const CTableSystem&) = delete;
    CTableSystem& operator=(const CTableSystem&) = delete;
    virtual ~CTableSystem();

    void Initial(int mainCount, int subCount);
    void Destroy();

    // Loads the table file into slot `id`; on failure the slot stays empty.
    bool InitFile(int id, const char* fileName);
    // The same over plain table text (or the binary form) already in memory.
    bool LoadTableFromMemory(int id, const char* name, const char* data, int length);
    // Loads a sub-table named by a "sub" cell and returns its id, or -1.
    int InitSubFile(const char* fileName);
    // Puts a table loaded elsewhere (without an owner, so without sub-tables) into main slot
    // `id`; false when the slot is taken or out of range.
    bool AdoptTable(int id, std::unique_ptr<CDataTable> table);
    // Main slot `id` is filled later by `load`: at the first GetTableById(id), or by
    // RunPendingLoads once `ready` (when given) says that the load would not wait. A table that
    // is being prepared on a helper thread is waited for only when somebody reads it; `ready`
    // may start the preparation it reports on. Destroy drops the loads that have not run.
    void SetPendingLoad(int id, std::function<void()> load, std::function<bool()> ready = {});
    // Runs the pending loads that are ready (those without a `ready` always are), in slot
    // order.
    void RunPendingLoads();
    // Drops the loads that have not run, waiting for a helper thread already preparing one:
    // at exit no preparation outlives the game.
    void DropPendingLoads();

    CDataTable* GetTableById(int id) const;
    int GetNextSubTableId();
    int GetMaxSubTableCount() const { return maxSubCount_; }
    int GetMainCount() const { return mainCount_; }

    // A name fit to become a path: segments of [A-Za-z0-9_.-] joined by "/", none of them
    // "." or "..", no leading "/". Table cells are outside input once tables are downloaded.
    static bool IsSafeRelativeName(const char* name);

private:
    void RunPendingLoad(int id) const;
    bool CanUseMainSlot(int id) const;
    bool LoadIntoMainSlot(int id, std::unique_ptr<CDataTable> table, bool loaded);

    std::vector<std::unique_ptr<CDataTable>> tables_;
    struct PendingLoad {
        std::function<void()> load;
        std::function<bool()> ready;
    };

    mutable std::map<int, PendingLoad> pendingLoads_;
    int mainCount_ = 0;
    int maxSubCount_ = 0;
    int nextSubId_ = -1;
};
