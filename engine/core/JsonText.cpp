/*
 * Wraps one JsonCpp read so that a parse error and a thrown exception end the same way, as false
 * with a reason.
 */
#include "engine/core/JsonText.h"

#include <exception>
#include <memory>

namespace eg {

bool JsonText::parse(std::string_view text, Json::Value& out, std::string* error, bool strict) {
    Json::CharReaderBuilder builder;
    if (strict) {
        Json::CharReaderBuilder::strictMode(&builder.settings_);
    }
    // Set after strictMode, which rewrites the settings, stackLimit among them.
    builder.settings_["stackLimit"] = MAX_DEPTH;
    std::string errors;
    try {
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        // Read into a local value, so a failed read leaves out untouched.
        Json::Value value;
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
            if (error != nullptr) {
                *error = errors;
            }
            return false;
        }
        out.swap(value);
        return true;
    } catch (const std::exception& fault) {
        if (error != nullptr) {
            *error = fault.what();
        }
        return false;
    }
}

}  // namespace eg
