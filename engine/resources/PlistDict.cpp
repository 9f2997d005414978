#include "engine/resources/PlistDict.h"

#include <charconv>

namespace eg {

namespace {

// Replaces the five XML entities; unknown ones stay as written.
std::string unescape(const std::string& raw) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        bool replaced = false;
        if (raw[i] == '&') {
            for (auto [entity, ch] : kEntities) {
                if (raw.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                    out.push_back(ch);
                    i += std::char_traits<char>::length(entity) - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            out.push_back(raw[i]);
        }
    }
    return out;
}

// A cursor over the document that hands out one tag or text run at a time.
class Scanner {
public:
    explicit Scanner(const std::string& text) : text_(text) {}

    // The next tag's name (with a leading '/' for a closing tag, a trailing '/' for an empty
    // one), skipping text, comments, declarations and processing instructions.
    bool nextTag(std::string& name) {
        while (true) {
            const std::size_t open = text_.find('<', pos_);
            if (open == std::string::npos) {
                return false;
            }
            if (text_.compare(open, 4, "<!--") == 0) {
                const std::size_t end = text_.find("-->", open);
                if (end == std::string::npos) {
                    return false;
                }
                pos_ = end + 3;
                continue;
            }
            const std::size_t close = text_.find('>', open);
            if (close == std::string::npos) {
                return false;
            }
            pos_ = close + 1;
            if (text_[open + 1] == '?' || text_[open + 1] == '!') {
                continue;
            }
            std::string inner = text_.substr(open + 1, close - open - 1);
            const bool empty = !inner.empty() && inner.back() == '/';
            const std::size_t space = inner.find_first_of(" \t\r\n/", inner[0] == '/' ? 1 : 0);
            name = inner.substr(0, space);
            if (empty) {
                name += '/';
            }
            return true;
        }
    }

    // Text up to the next '<'.
    std::string textUntilTag() {
        const std::size_t open = text_.find('<', pos_);
        std::string raw =
            text_.substr(pos_, open == std::string::npos ? std::string::npos : open - pos_);
        pos_ = open == std::string::npos ? text_.size() : open;
        return unescape(raw);
    }

private:
    const std::string& text_;
    std::size_t pos_ = 0;
};

// Skips a nested <dict> or <array> whose opening tag has just been read.
bool skipContainer(Scanner& scanner, const std::string& kind) {
    int depth = 1;
    std::string tag;
    while (depth > 0 && scanner.nextTag(tag)) {
        if (tag == kind) {
            ++depth;
        } else if (tag == "/" + kind) {
            --depth;
        }
    }
    return depth == 0;
}

}  // namespace

bool PlistDict::parse(const std::string& xml, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) {
            *error = why;
        }
        values_.clear();
        return false;
    };
    values_.clear();
    Scanner scanner(xml);
    std::string tag;
    while (scanner.nextTag(tag) && tag != "dict") {
    }
    if (tag != "dict") {
        return fail("no top-level dictionary");
    }
    std::string key;
    bool haveKey = false;
    while (scanner.nextTag(tag)) {
        if (tag == "/dict") {
            return true;
        }
        if (tag == "key") {
            key = scanner.textUntilTag();
            haveKey = true;
            scanner.nextTag(tag);  // </key>
            continue;
        }
        if (!haveKey) {
            return fail("a value without a key");
        }
        haveKey = false;
        if (tag == "true/" || tag == "false/") {
            values_[key] = std::string(1, tag == "true/" ? '1' : '0');
        } else if (tag == "dict" || tag == "array") {
            if (!skipContainer(scanner, tag)) {
                return fail("unterminated container");
            }
        } else if (tag.back() == '/') {
            values_[key].clear();
        } else {
            values_[key] = scanner.textUntilTag();
            scanner.nextTag(tag);  // the closing tag
        }
    }
    return fail("unterminated dictionary");
}

std::optional<std::string> PlistDict::text(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

float PlistDict::number(const std::string& key, float fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    // Locale-independent: a decimal point is always '.'.
    const std::string& raw = found->second;
    const char* begin = raw.data();
    while (begin < raw.data() + raw.size() && (*begin == ' ' || *begin == '+')) {
        ++begin;
    }
    float value = fallback;
    const auto result = std::from_chars(begin, raw.data() + raw.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

}  // namespace eg
