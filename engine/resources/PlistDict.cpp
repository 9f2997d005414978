/*
 * Turns the direct members of a property list's first dictionary into a flat map of strings. One
 * reader serves one parse: expat calls its static handlers, which track the depth and move the
 * state from Before through InDict to Done. Entries go into the caller's map as their elements
 * close, so a parse that fails midway leaves some behind, and PlistDict::parse clears them before
 * giving the reason. Numbers stay text until they are asked for.
 */
#include "engine/resources/PlistDict.h"

#include <expat.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

namespace eg {

namespace {

// Reads the document with the XML library, keeping the members of the first <dict>. Entity
// declarations are refused (a document type naming the property-list DTD is fine; it is never
// fetched), and so is nesting beyond MAX_DEPTH.
class PlistReader {
public:
    PlistReader(std::map<std::string, std::string>& values, std::string& error)
        : values_(values), error_(error) {}

    bool read(const std::string& xml) {
        const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
            XML_ParserCreate("UTF-8"), XML_ParserFree);
        if (!parser) {
            error_ = "out of memory";
            return false;
        }
        parser_ = parser.get();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &PlistReader::onStart, &PlistReader::onEnd);
        XML_SetCharacterDataHandler(parser_, &PlistReader::onText);
        XML_SetEntityDeclHandler(parser_, &PlistReader::onEntity);
        // Expat takes the length as an int, so the size is tested before the cast. The final 1
        // marks this as the last piece, which makes an unclosed element an error.
        const bool parsed =
            xml.size() <= static_cast<std::size_t>(INT32_MAX) &&
            XML_Parse(parser_, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
        // A handler that stopped the parse has already set its own reason, which says more than
        // expat's "parsing aborted".
        if (!parsed && error_.empty()) {
            error_ = std::string("not XML: ") + XML_ErrorString(XML_GetErrorCode(parser_));
        }
        if (parsed && state_ != State::Done) {
            error_ =
                state_ == State::Before ? "no top-level dictionary" : "unterminated dictionary";
        }
        return parsed && state_ == State::Done;
    }

private:
    enum class State { Before, InDict, Done };

    static void onStart(void* self, const XML_Char* name, const XML_Char**) {
        static_cast<PlistReader*>(self)->start(name);
    }
    static void onEnd(void* self, const XML_Char*) { static_cast<PlistReader*>(self)->end(); }
    // Expat may deliver one element's text in several calls, so the pieces are appended until the
    // element ends.
    static void onText(void* self, const XML_Char* text, int length) {
        auto* reader = static_cast<PlistReader*>(self);
        if (reader->collecting_) {
            reader->text_.append(text, static_cast<std::size_t>(length));
        }
    }
    static void onEntity(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                         const XML_Char*, const XML_Char*, const XML_Char*) {
        static_cast<PlistReader*>(self)->stop("entity declarations are not accepted");
    }

    // Keeps the first reason, since expat can still make a callback after being stopped. XML_FALSE
    // makes the stop final, so XML_Parse returns an error.
    void stop(const char* why) {
        if (error_.empty()) {
            error_ = why;
        }
        XML_StopParser(parser_, XML_FALSE);
    }

    void start(const char* name) {
        if (++depth_ > PlistDict::MAX_DEPTH) {
            stop("nested too deeply");
            return;
        }
        const bool container = std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0;
        if (state_ == State::Before) {
            if (std::strcmp(name, "dict") == 0) {
                state_ = State::InDict;
                // In <plist><dict> the dictionary is at depth 2, so its members are the elements
                // that start at depth 3.
                dictDepth_ = depth_;
            }
            return;
        }
        if (state_ != State::InDict || depth_ != dictDepth_ + 1) {
            return;  // inside a nested container, or after the dictionary
        }
        // A member of the top-level dictionary: a key, or the value of the last key.
        const bool isKey = std::strcmp(name, "key") == 0;
        // Each value uses up the key before it, so two values in a row stop the parse.
        if (!isKey && !haveKey_) {
            stop("a value without a key");
            return;
        }
        element_ = name;
        text_.clear();
        // Off for a nested container, so the text inside it is dropped and its end stores nothing.
        collecting_ = !container;
        if (!isKey) {
            haveKey_ = false;  // a nested container is skipped with its key
        }
    }

    void end() {
        // The closing element's own depth, taken before the count goes back to its parent's.
        const int depth = depth_--;
        if (state_ != State::InDict) {
            return;
        }
        // From here on elements only change the depth count, though the rest of the document must
        // still be well-formed.
        if (depth == dictDepth_) {
            state_ = State::Done;
            return;
        }
        if (depth != dictDepth_ + 1 || !collecting_) {
            return;
        }
        collecting_ = false;
        if (element_ == "key") {
            key_ = text_;
            haveKey_ = true;
        } else if (element_ == "true" || element_ == "false") {
            // Such an element has no text of use, so its name gives the value. Assignment lets the
            // last of two equal keys win.
            values_[key_] = element_ == "true" ? "1" : "0";
        } else {
            values_[key_] = text_;
        }
    }

    std::map<std::string, std::string>& values_;
    std::string& error_;
    XML_Parser parser_ = nullptr;
    State state_ = State::Before;
    int depth_ = 0;
    int dictDepth_ = 0;
    bool collecting_ = false;
    bool haveKey_ = false;
    std::string element_;
    std::string key_;
    std::string text_;
};

}  // namespace

bool PlistDict::parse(const std::string& xml, std::string* error) {
    values_.clear();
    std::string why;
    if (!PlistReader(values_, why).read(xml)) {
        values_.clear();
        if (error) {
            *error = why;
        }
        return false;
    }
    return true;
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
    const char* end = raw.data() + raw.size();
    // from_chars accepts neither leading blanks nor a plus sign, so " +1.5" has to be advanced to
    // "1.5" first.
    while (begin < end && (*begin == ' ' || *begin == '\n' || *begin == '\t' || *begin == '+')) {
        ++begin;
    }
    float value = fallback;
    // Text after the number is ignored: "12px" gives 12. "abc" and the out-of-range "1e99" set an
    // error code and give the fallback.
    const auto result = std::from_chars(begin, end, value);
    // Infinities and NaN are no setting of an emitter; they read as absent.
    return result.ec == std::errc() && std::isfinite(value) ? value : fallback;
}

}  // namespace eg
