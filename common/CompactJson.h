#pragma once

#include <json/json.h>

#include <string>

// The compact JSON form every stored record, server message and resource list is written in
// (no spaces, object members in ascending key order, one trailing newline), and the one strict
// reader both ends of the server protocol parse with.
class CompactJson {
public:
    static std::string write(const Json::Value& value);
    // False (and `value` null) for text that is not one complete JSON document: trailing
    // garbage, duplicate keys and nesting deeper than the reader's limit are refused.
    static bool parse(const std::string& text, Json::Value& value);
};
