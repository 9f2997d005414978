/*
 * Keeps a name-to-digest map and converts it to and from JSON, with a comparison and a difference
 * on top. The map is ordered by name, so getResNames() returns sorted names, which ResSyncSystem
 * relies on when it compares them with a download. Digests are compared as plain text, so upper
 * and lower case count as different.
 */
#include "system/ResList.h"

#include "base/Logger.h"
#include "common/CompactJson.h"

namespace {

const Logger& logger() {
    static const Logger instance("ResList");
    return instance;
}

constexpr std::size_t kShownLength = 200;

}  // namespace

bool ResList::parse(const Json::Value& object) {
    if (!object.isObject()) {
        return false;
    }
    // All members are checked before the first is added; with a single loop a bad digest would
    // leave half of the object in the list.
    for (const std::string& name : object.getMemberNames()) {
        if (!object[name].isString()) {
            return false;
        }
    }
    for (const std::string& name : object.getMemberNames()) {
        add(name, object[name].asString());
    }
    return true;
}

bool ResList::parse(const std::string& text) {
    Json::Value object;
    if (!CompactJson::parse(text, object) || !parse(object)) {
        // The text is a local file or a server answer: shown only in part.
        logger().error("ResList content(%s) parse error", text.substr(0, kShownLength).c_str());
        // Drops entries from before this call as well, unlike the overload above, which keeps them
        // on failure.
        entries_.clear();
        return false;
    }
    return true;
}

void ResList::add(const std::string& name, const std::string& md5) {
    entries_[name] = md5;
}

std::string ResList::toString() const {
    // Created as an object explicitly, because a default Json::Value is null and parse() would
    // refuse the text of an empty list.
    Json::Value object(Json::objectValue);
    for (const auto& [name, md5] : entries_) {
        object[name] = md5;
    }
    return CompactJson::write(object);
}

bool ResList::operator==(const ResList& other) const {
    return entries_ == other.entries_;
}

ResList ResList::operator-(const ResList& other) const {
    ResList difference;
    for (const auto& [name, md5] : entries_) {
        // With a:1, b:2, c:3 here and a:1, b:9, d:4 in `other`, the result is b:2, c:3. A name
        // found only in `other`, like d, does not show up.
        const auto there = other.entries_.find(name);
        if (there == other.entries_.end() || there->second != md5) {
            difference.add(name, md5);
        }
    }
    return difference;
}

std::vector<std::string> ResList::getResNames() const {
    std::vector<std::string> names;
    for (const auto& [name, md5] : entries_) {
        names.push_back(name);
    }
    return names;
}

std::string ResList::md5Of(const std::string& name) const {
    // Looked up with find() because operator[] would add an empty entry for an unknown name.
    const auto found = entries_.find(name);
    return found == entries_.end() ? std::string() : found->second;
}
