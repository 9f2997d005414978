#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Context.h"

// The key-value view of a configuration table: column 1 is the key, column 2 the value text,
// read in the type the caller asks for at each use. Values are copied out of the table, so a
// configuration stays valid across table reloads (and changes take effect at the next launch).
// A key the table lacks reads as empty text or 0 and is reported once.
class TableConfig {
public:
    // Fills the map from the registry's table `tableId`; a key that occurs twice takes the later
    // row's value.
    void init(int tableId);
    // The configuration of table `TableId`, read from the registry once per engine context:
    // what each configuration's accessor answers.
    template <int TableId>
    static std::shared_ptr<TableConfig> shared() {
        struct Slot {
            std::shared_ptr<TableConfig> config = read(TableId);
        };
        return eg::Context::current().get<Slot>().config;
    }

    std::string getString(const std::string& key) const;
    // Like the C library's decimal conversion: leading blanks and a sign, then digits.
    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    // The value split on ",": empty pieces between separators stay, a trailing separator adds
    // nothing, an empty value gives an empty list.
    std::vector<std::string> getStringVec(const std::string& key) const;
    std::vector<int> getIntVec(const std::string& key) const;
    // "a:b,c:d" as {a → b, c → d}; a piece that is not exactly two parts stops the process.
    std::map<int, int> getIntIntMap(const std::string& key) const;

private:
    static std::shared_ptr<TableConfig> read(int tableId);
    // The value of `key`, or null (reported once per key).
    const std::string* find(const std::string& key) const;

    std::string tableName_;
    std::map<std::string, std::string> values_;
    mutable std::set<std::string> reportedMissing_;
};
