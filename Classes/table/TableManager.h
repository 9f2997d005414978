#pragma once

#include <array>
#include <future>
#include <memory>
#include <string>

// Loads the game's thirteen tables into the table registry under fixed ids and reloads them
// when the resource sync has switched in newly downloaded copies. The packaged tables must
// always load: a downloaded table that fails is replaced by its packaged copy, so a bad
// download never keeps the game from starting. The two puzzle tables, nearly all of the
// catalogue's bytes, are deciphered on helper threads while the main thread loads the other
// tables and goes on with the start; each enters the registry on the main thread when it is
// first read (the first puzzle), so the start waits for it only then, if at all.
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
    // A table file's deciphered content; `ok` is false when the file was not hexadecimal text.
    struct Deciphered {
        bool ok = false;
        std::string plain;
    };

    // Finds the file of `entry` here; a helper thread reads and deciphers it.
    static std::future<Deciphered> decipherAhead(const TablePath& entry);
    static void loadTable(const TablePath& entry);
    static void loadDeciphered(const TablePath& entry, const Deciphered& deciphered);
    static bool loadPackagedCopy(const TablePath& entry);
};
