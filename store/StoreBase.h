#pragma once

#include <json/json.h>

#include <string>

// A player record that persists itself: it turns itself into a JSON object, which is kept
// enciphered under the record's key in the local store (and, for a record that says so, also
// sent to the game server). Loading a value that cannot be read leaves the record as it is,
// so a damaged value costs nothing but itself and is replaced at the next save.
class StoreBase {
public:
    virtual ~StoreBase() = default;

    // Removes the stored value; records also restore their defaults in memory.
    virtual void reset();
    virtual std::string getKey() const = 0;
    virtual Json::Value toJSON() const = 0;
    virtual void parse(const Json::Value& value) = 0;
    virtual bool isSaveToServer() const { return false; }

    void load();
    void save();

    // Sets the cipher's key to the storage key.
    static void setSecurityKey();
};
