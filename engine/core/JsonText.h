#pragma once

#include <json/json.h>

#include <string>
#include <string_view>

namespace eg {

// Reads JSON text that comes from outside the program (stored records, settings, scene files,
// server answers). The JSON library reports some faults by throwing (a document nested deeper
// than its limit, for one), so every reader of outside text goes through here: any fault is a
// false result with a reason, never an exception, and nesting is bounded well below the depth
// at which reading or destroying a value could exhaust the stack.
class JsonText {
public:
    // Deepest nesting of arrays and objects accepted.
    static constexpr int MAX_DEPTH = 128;

    // Reads the whole of `text` into `out`. Lenient mode accepts comments and ignores text
    // after the value; strict mode accepts one JSON value and nothing else.
    static bool parse(std::string_view text, Json::Value& out, std::string* error = nullptr,
                      bool strict = false);
};

}  // namespace eg
