/*
 * Supplies the two database back-ends with table definitions and with the step that turns query
 * results into one player's records. The rows of three separate queries meet in playerRecords,
 * which leans on firstText for the two single-value tables.
 */
#include "server/StorageSql.h"

std::string StorageSql::schema(const std::string& logsIdColumn) {
    // The index on (player, id) serves LOAD_LOGS, which filters by player and sorts by id.
    return "CREATE TABLE IF NOT EXISTS user_data(player TEXT PRIMARY KEY, record TEXT NOT NULL);"
           "CREATE TABLE IF NOT EXISTS logs(id " +
           logsIdColumn +
           ", player TEXT NOT NULL, key TEXT NOT NULL, record TEXT NOT NULL);"
           "CREATE INDEX IF NOT EXISTS logs_by_player ON logs(player, id);"
           "CREATE TABLE IF NOT EXISTS transfers(player TEXT PRIMARY KEY, records TEXT NOT "
           "NULL);";
}

std::optional<std::string> StorageSql::firstText(const Rows& rows) {
    // No row becomes nullopt, which stays distinct from a stored empty text.
    if (rows.empty() || rows.front().empty()) {
        return std::nullopt;
    }
    return rows.front().front();
}

Storage::PlayerRecords StorageSql::playerRecords(const Rows& userData, const Rows& logs,
                                                 const Rows& transfer) {
    Storage::PlayerRecords records;
    records.userData = firstText(userData);
    for (const auto& row : logs) {
        // Column 0 is the key and column 1 the record, as LOAD_LOGS selects them; a shorter row is
        // skipped.
        if (row.size() >= 2) {
            records.logs.emplace_back(row[0], row[1]);
        }
    }
    records.transfer = firstText(transfer);
    return records;
}
