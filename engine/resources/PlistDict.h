#pragma once

#include <map>
#include <optional>
#include <string>

namespace eg {

// The top-level dictionary of an XML property list, flattened to key → text (numbers, strings
// and booleans as written; <true/> and <false/> as "1" and "0"). Particle descriptions need no
// more; nested containers are skipped. The XML is read by the expat library.
class PlistDict {
public:
    // Deepest element nesting accepted.
    static constexpr int MAX_DEPTH = 32;

    // False (with a reason) when the text is not a property list with a top-level dictionary.
    bool parse(const std::string& xml, std::string* error = nullptr);

    bool has(const std::string& key) const { return values_.count(key) > 0; }
    std::optional<std::string> text(const std::string& key) const;
    // The value as a finite number; `fallback` when absent or not a finite number.
    float number(const std::string& key, float fallback = 0.0f) const;
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace eg
