#pragma once

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

// Reads the members of a stored record. A record's JSON may be old, partial or come from the
// server (a player's data moving between devices), so nothing here trusts its shape: a member
// that is missing, or whose value cannot be read as the wanted type, reads as that type's zero
// (0, false, an empty text, list or map), never as the record's default and never as an error.
class StoreJson {
public:
    // The member `name` of `object`; null when `object` is no object or lacks the member.
    static const Json::Value& member(const Json::Value& object, const char* name);

    static int readInt(const Json::Value& object, const char* name);
    static bool readBool(const Json::Value& object, const char* name);
    static std::string readString(const Json::Value& object, const char* name);

    // The readable elements of an array, in order; anything but an array reads as empty.
    static std::vector<int> toIntList(const Json::Value& array);
    static std::vector<std::string> toStringList(const Json::Value& array);
    // The readable members of an object; anything but an object reads as empty.
    static std::map<std::string, int> toIntMap(const Json::Value& object);
    static std::map<std::string, bool> toBoolMap(const Json::Value& object);

    // The reverse direction: lists and maps as JSON arrays and objects (empty ones included).
    static Json::Value fromList(const std::vector<int>& values);
    static Json::Value fromList(const std::vector<std::string>& values);
    static Json::Value fromMap(const std::map<std::string, int>& values);
    static Json::Value fromMap(const std::map<std::string, bool>& values);

    // Whether a value reads as that type (null does not).
    static bool isInt(const Json::Value& value);
    static bool isBool(const Json::Value& value);
    static bool isString(const Json::Value& value);
};
