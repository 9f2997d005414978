#pragma once

#include <json/json.h>

#include <memory>
#include <vector>

class SettingData;
class StoreBase;

// The owner of the player's records: created once at start with every record at its
// defaults, it loads and saves them together and moves them as one JSON set (a player's data
// travelling through the server). Each record keeps its own storage key.
class ClientStoreData {
public:
    static std::shared_ptr<ClientStoreData> create();

    // Loads every record from the local store, in slot order.
    void loadAll();
    // Saves every record.
    void saveAll();
    // One member per record (named by its key) holding the record's JSON.
    Json::Value toJSON() const;
    // The reverse of toJSON: each record parses the member named by its key.
    void parse(const Json::Value& value);

    std::shared_ptr<SettingData> getSettingData() const { return settingData_; }

private:
    ClientStoreData();

    std::vector<StoreBase*> slotOrder() const;
    std::vector<StoreBase*> saveOrder() const;
    // The records that travel in the combined set (pending purchases stay local).
    std::vector<StoreBase*> transferredRecords() const;

    std::shared_ptr<SettingData> settingData_;
};
