#pragma once

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

// A resource list: which data files a resource set holds and the MD5 of each. Its text form
// (the content of "res_list.txt") is the compact JSON object name → digest. The game compares
// the server's list with the installed one to download only what changed.
class ResList {
public:
    // Adds every member (name → digest); false (the list left as it was) when `object` is not
    // an object or a digest is not text.
    bool parse(const Json::Value& object);
    // Parses text as JSON and then as above; unparsable text logs "ResList content(%s) parse
    // error" and leaves the list empty.
    bool parse(const std::string& text);
    void add(const std::string& name, const std::string& md5);

    std::string toString() const;
    bool operator==(const ResList& other) const;
    // Every entry of this list whose name is missing from `other` or whose digest differs.
    ResList operator-(const ResList& other) const;
    std::vector<std::string> getResNames() const;
    // The digest of `name`; empty when it is not listed.
    std::string md5Of(const std::string& name) const;
    bool contains(const std::string& name) const { return entries_.count(name) != 0; }

private:
    std::map<std::string, std::string> entries_;
};
