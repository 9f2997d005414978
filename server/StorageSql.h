#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/Storage.h"

// What both database back-ends say and read, written once: the statements, in the text both
// dialects accept (parameters as $1, $2, ... in the order they first appear, which PostgreSQL
// reads by number and SQLite numbers by first use; upserts as INSERT ... ON CONFLICT), the
// tables, and how the rows a player's queries return become that player's records.
class StorageSql {
public:
    // A result as texts, row by row, column by column.
    using Rows = std::vector<std::vector<std::string>>;

    static constexpr const char* SAVE_USER_DATA =
        "INSERT INTO user_data(player, record) VALUES($1, $2) "
        "ON CONFLICT(player) DO UPDATE SET record = excluded.record";
    static constexpr const char* APPEND_LOG =
        "INSERT INTO logs(player, key, record) VALUES($1, $2, $3)";
    static constexpr const char* SAVE_TRANSFER =
        "INSERT INTO transfers(player, records) VALUES($1, $2) "
        "ON CONFLICT(player) DO UPDATE SET records = excluded.records";
    static constexpr const char* LOAD_USER_DATA = "SELECT record FROM user_data WHERE player = $1";
    static constexpr const char* LOAD_LOGS =
        "SELECT key, record FROM logs WHERE player = $1 ORDER BY id";
    static constexpr const char* LOAD_TRANSFER = "SELECT records FROM transfers WHERE player = $1";

    // The statements that create the tables and the index where they are missing; the logs
    // table's id column (an ever-growing key) is the one part each dialect spells its own way.
    static std::string schema(const std::string& logsIdColumn);

    // The first column of the first row, when there is a row.
    static std::optional<std::string> firstText(const Rows& rows);
    // A player's records from the rows of LOAD_USER_DATA, LOAD_LOGS and LOAD_TRANSFER.
    static Storage::PlayerRecords playerRecords(const Rows& userData, const Rows& logs,
                                                const Rows& transfer);
};
