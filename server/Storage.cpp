/*
 * Chooses the storage by address prefix: SQLite gets only the path after the prefix, PostgreSQL
 * the whole address.
 */
#include "server/Storage.h"

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

std::unique_ptr<Storage> Storage::open(const std::string& url, std::string& error) {
    const std::string sqlite = "sqlite:";
    // A bare "sqlite:" names no file and ends in the error below.
    if (url.rfind(sqlite, 0) == 0 && url.size() > sqlite.size()) {
        return SqliteStorage::open(url.substr(sqlite.size()), error);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return PostgresStorage::open(url, error);
    }
    error = "unsupported database address (sqlite:PATH or postgresql://...)";
    return nullptr;
}
