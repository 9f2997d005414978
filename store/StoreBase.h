#pragma once

#include <json/json.h>

#include <string>

// A player record that persists itself: it turns itself into a JSON object, which is kept
// enciphered under the record's key in the local store (and, for a record that says so, also
// sent to the game server). A save that fails leaves the record dirty: the next save or load
// of the record writes it again, and reloading never replaces what only memory holds. A stored
// value that cannot be read (not hexadecimal, not JSON under the key, or not a value of this
// record) is copied aside in the store before anything can replace it, and the record keeps
// what it has.
class StoreBase {
public:
    virtual ~StoreBase() = default;

    // Removes the stored value; records also restore their defaults in memory.
    virtual void reset();
    virtual std::string getKey() const = 0;
    virtual Json::Value toJSON() const = 0;
    virtual void parse(const Json::Value& value) = 0;
    virtual bool isSaveToServer() const { return false; }
    // Whether a stored JSON value is one this record wrote (an object by default); a value
    // that is not is kept aside instead of being parsed.
    virtual bool isReadable(const Json::Value& value) const { return value.isObject(); }
    // The text the store keeps: `toJSON()` in the compact JSON form. A large record that is
    // saved often writes the same text directly, without building the JSON value first.
    virtual std::string storedText() const;

    void load();
    // False when the store did not take the value; the record then stays dirty.
    bool save();
    bool isDirty() const { return dirty_; }

    // Sets the cipher's key to the storage key.
    static void setSecurityKey();

private:
    // Copies the unreadable stored value aside and tells the player once; false when the copy
    // failed (the value is then not replaced until a copy succeeds).
    bool keepUnreadable(const char* why);

    bool dirty_ = false;
    bool unreadableStored_ = false;
};
