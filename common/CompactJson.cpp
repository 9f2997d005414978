#include "common/CompactJson.h"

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

std::string CompactJson::write(const Json::Value& value) {
    return Json::FastWriter().write(value);
}

bool CompactJson::parse(const std::string& text, Json::Value& value) {
    const std::unique_ptr<Json::CharReader> reader(strictReader().newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
        value = Json::Value();
        return false;
    }
    return true;
}
