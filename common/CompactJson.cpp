#include "common/CompactJson.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace {

constexpr int kMaxDepth = 64;

const Json::CharReaderBuilder& strictReader() {
    static const Json::CharReaderBuilder builder = [] {
        Json::CharReaderBuilder settings;
        settings["collectComments"] = false;
        settings["failIfExtra"] = true;
        settings["rejectDupKeys"] = true;
        settings["stackLimit"] = kMaxDepth;
        return settings;
    }();
    return builder;
}

}  // namespace

// Text bytes are written as they are, so texts and member names that are not UTF-8 (store
// order ids, say) read back byte for byte; otherwise the same form as the fast writer.
std::string CompactJson::write(const Json::Value& value) {
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder settings;
        settings["indentation"] = "";
        settings["emitUTF8"] = true;
        return settings;
    }();
    return Json::writeString(builder, value) + "\n";
}

// Letters and digits (every date key, every identifier) need no escaping; anything else is
// quoted by the writer itself.
void CompactJson::appendString(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (!plain) {
        std::string quoted = write(Json::Value(text));
        quoted.pop_back();
        out += quoted;
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

// The reader throws for some faults (nesting beyond its limit): those are refusals too.
bool CompactJson::parse(const std::string& text, Json::Value& value) {
    const std::unique_ptr<Json::CharReader> reader(strictReader().newCharReader());
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    } catch (const std::exception&) {
        parsed = false;
    }
    if (!parsed) {
        value = Json::Value();
    }
    return parsed;
}
