#pragma once

#include <json/json.h>

#include <string>

// The compact JSON form every stored record, server message and resource list is written in
// (no spaces, object members in ascending key order, one trailing newline), and the one strict
// reader both ends of the server protocol parse with.
class CompactJson {
public:
    static std::string write(const Json::Value& value);
    // Appends `text` as a JSON string, exactly as `write` writes it inside a document (for
    // records that write their text directly).
    static void appendString(std::string& out, const std::string& text);
    // False (and `value` null) for text that is not one complete JSON document: trailing
    // garbage, duplicate keys and nesting deeper than the reader's limit are refused.
    static bool parse(const std::string& text, Json::Value& value);
};
