#pragma once

#include <array>
#include <future>
#include <memory>
#include <string>

#include "table/CDataTable.h"

// Loads the game's thirteen tables into the table registry under fixed ids and reloads them
// when the resource sync has switched in newly downloaded copies. The packaged tables must
// always load: a downloaded table that fails is replaced by its packaged copy, so a bad
// download never keeps the game from starting. The two puzzle tables, nearly all of the
// catalogue's bytes, are read, deciphered and loaded on helper threads; each enters the
// registry on the main thread when it is first read, so the start waits for it only then, if
// at all. The level table is prepared from the start on (the first puzzle reads it); the daily
// puzzles' table only from the first frame after the start on, or when it is read earlier.
class TableManager {
public:
    // The registry slots of the catalogue.
    enum TableId {
        IAP_SHOP = 0,
        GAME_CONFIG = 1,
        CLIENT_CONFIG = 2,
        LOCAL_CONFIG = 3,
        AUDIO = 4,
        LEVEL = 5,
        CHAPTER = 6,
        EXTRA_WORD = 7,
        DAILY_CHALLENGE = 8,
        DAILY_CHALLENGE_LEVEL = 9,
        USER_TYPE = 10,
        GUIDE = 11,
        CHAPTER_REWARD_ADJUST = 12,
    };
    static constexpr int TABLE_COUNT = 13;
    static constexpr int MAX_SUB_TABLES = 128;

    struct TablePath {
        int id;
        const char* path;
    };
    // The catalogue in load order.
    static const std::array<TablePath, TABLE_COUNT> s_allTablePath;

    // The installed list of the resource sync; removed when a downloaded table fails so that
    // the next sync fetches every file again.
    static constexpr const char* RESOURCE_LIST_PATH = "dynamic/res_list.txt";

    // The shared manager; the first call creates it and loads every table.
    static std::shared_ptr<TableManager> getInstance();

    // Drops every table and loads the whole catalogue again; rows obtained before are invalid.
    void reload();

private:
    // A puzzle table made ready on a helper thread: loaded whole when it has no "sub" column
    // (sub-tables take ids from the registry, on the main thread), else its deciphered text.
    // `ok` is false when the file was not hexadecimal text or did not load.
    struct Prepared {
        bool ok = false;
        std::string plain;
        std::unique_ptr<CDataTable> table;
    };
    // One puzzle table's preparation: started at once or when first asked about.
    class Preparation;

    static void registerAhead(const TablePath& entry, bool startNow);
    static Prepared prepare(const std::string& fullPath, const std::string& key, const char* path);
    static void loadPrepared(const TablePath& entry, Prepared& prepared);
    static void loadTable(const TablePath& entry);
    static bool loadPackagedCopy(const TablePath& entry);
};
