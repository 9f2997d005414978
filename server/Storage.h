#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Where the server keeps each player's data: the last "UserData" record, the server-log
// records in arrival order, and the record set uploaded for an app move. Records are kept as
// the compact JSON text they arrived as. Every operation is safe to call from many request
// threads at once; several server processes may share one database.
class Storage {
public:
    struct PlayerRecords {
        std::optional<std::string> userData;
        std::vector<std::pair<std::string, std::string>> logs;  // key, record; arrival order
        std::optional<std::string> transfer;
    };

    virtual ~Storage() = default;

    // Each returns false when the database failed (logged); nothing is half-written.
    virtual bool saveUserData(const std::string& player, const std::string& record) = 0;
    virtual bool appendLog(const std::string& player, const std::string& key,
                           const std::string& record) = 0;
    virtual bool saveTransfer(const std::string& player, const std::string& records) = 0;
    virtual bool loadTransfer(const std::string& player, std::optional<std::string>& records) = 0;
    virtual bool loadPlayer(const std::string& player, PlayerRecords& out) = 0;

    // "sqlite:PATH" or a "postgresql://" connection string; null with `error` set otherwise
    // or when the database cannot be opened.
    static std::unique_ptr<Storage> open(const std::string& url, std::string& error);
};
