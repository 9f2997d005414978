#pragma once

#include <json/json.h>

#include <type_traits>
#include <vector>

#include "store/StoreJson.h"

// One plain member of a record (a number or a flag) with the JSON key it is stored under. A
// record made mostly of such members names each of them once, in a table, and restores,
// writes and reads them all through it, so a member cannot be written under one key and read
// under another, or be forgotten by one of the three.
template <typename Record, typename Value>
struct StoreField {
    using Table = std::vector<StoreField>;

    const char* key;
    Value Record::*member;

    // Every member back to its zero (0, false), the value a missing member reads as.
    static void clear(Record& record, const Table& fields) {
        for (const StoreField& field : fields) {
            record.*field.member = Value{};
        }
    }
    static void write(const Record& record, const Table& fields, Json::Value& object) {
        for (const StoreField& field : fields) {
            object[field.key] = record.*field.member;
        }
    }
    static void read(Record& record, const Table& fields, const Json::Value& object) {
        for (const StoreField& field : fields) {
            record.*field.member = readValue(object, field.key);
        }
    }

    // True when every member `object` holds can be read as its type (missing ones may be).
    static bool readable(const Table& fields, const Json::Value& object) {
        for (const StoreField& field : fields) {
            const Json::Value& value = StoreJson::member(object, field.key);
            if (!value.isNull() && !accepts(value)) {
                return false;
            }
        }
        return true;
    }

private:
    static bool accepts(const Json::Value& value) {
        if constexpr (std::is_same_v<Value, bool>) {
            return StoreJson::isBool(value);
        } else {
            return StoreJson::isInt(value);
        }
    }
    static Value readValue(const Json::Value& object, const char* key) {
        if constexpr (std::is_same_v<Value, bool>) {
            return StoreJson::readBool(object, key);
        } else {
            return StoreJson::readInt(object, key);
        }
    }
};
