/*
 * Parses one JSON document by recursive descent into a flat array of values, with the decoded
 * strings in one buffer beside it. parse resets the state and reads the root; readValue picks a
 * reader by the first character, and readContainer calls it back for its children. The readers
 * share the position at_ and report trouble through fail, whose false travels up to parse to
 * become a line and column. Containers refer to their children by index until the array is
 * complete, then link turns the indexes into pointers.
 */
#include "engine/core/JsonTree.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace eg {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Objects up to this many members are checked for a repeated key pair by pair.
constexpr std::size_t kPairwiseKeyCheck = 16;

}  // namespace

bool JsonTree::Value::isInt() const {
    // Integers outside the range of int answer false, while a REAL with no fraction counts, so 2.0
    // and 1e2 are ints.
    if (!isNumeric() || number_ < static_cast<double>(INT_MIN) ||
        number_ > static_cast<double>(INT_MAX)) {
        return false;
    }
    return type_ == Type::INTEGER || std::trunc(number_) == number_;
}

const JsonTree::Value* JsonTree::Value::find(std::string_view key) const {
    if (type_ != Type::OBJECT) {
        return nullptr;
    }
    for (const Value& member : *this) {
        if (member.key_ == key) {
            return &member;
        }
    }
    return nullptr;
}

const JsonTree::Value& JsonTree::Value::operator[](std::string_view key) const {
    // One shared static value stands for a missing key, so the returned reference stays valid and
    // the caller needs no null check.
    static const Value kAbsent;
    const Value* found = find(key);
    return found != nullptr ? *found : kAbsent;
}

bool JsonTree::parse(std::string_view text, std::string* error) {
    text_ = text;
    at_ = 0;
    failure_ = nullptr;
    values_.clear();
    // One list per depth; the outermost container has depth 1, so indexes run to MAX_DEPTH. The
    // outer vector keeps its size while reading, which keeps references to a list valid.
    pending_.assign(MAX_DEPTH + 1, {});
    // Keys and texts are views into this buffer, so it must not reallocate while reading; the
    // reserve below ensures that.
    strings_.clear();
    // Decoding never lengthens a string, so all of them fit in the text's size.
    strings_.reserve(text.size());
    root_ = Value();
    skipSpace();
    bool read = false;
    if (at_ < text_.size() && (text_[at_] == '{' || text_[at_] == '[')) {
        read = readValue(root_, 0);
    } else {
        fail("the document must be an object or an array");
    }
    if (read) {
        skipSpace();
        read = at_ == text_.size() || fail("text follows the document");
    }
    pending_.clear();
    if (!read) {
        const std::string_view before = text_.substr(0, failedAt_);
        const std::size_t line =
            1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column =
            failedAt_ - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        if (error != nullptr) {
            char where[64];
            std::snprintf(where, sizeof where, "* Line %zu, Column %zu: ", line, column);
            *error = std::string(where) + failure_;
        }
        // A failed parse leaves an empty tree, not the part read so far.
        values_.clear();
        strings_.clear();
        root_ = Value();
        return false;
    }
    for (Value& value : values_) {
        link(value);
    }
    link(root_);
    return true;
}

// Children are read into the list of their depth and move into the value array as a block
// when their container closes; only then is the array final and its addresses fixed.
void JsonTree::link(Value& value) {
    value.children_ = values_.data() + value.first_;
}

bool JsonTree::readValue(Value& out, int depth) {
    skipSpace();
    if (at_ >= text_.size()) {
        return fail("a value is missing");
    }
    switch (text_[at_]) {
        case '{':
            return readContainer(out, depth + 1, '}');
        case '[':
            return readContainer(out, depth + 1, ']');
        case '"':
            out.type_ = Value::Type::STRING;
            return readString(out.text_);
        case 't':
            return readLiteral("true", out, Value::Type::BOOLEAN, true);
        case 'f':
            return readLiteral("false", out, Value::Type::BOOLEAN, false);
        case 'n':
            return readLiteral("null", out, Value::Type::NUL, false);
        default:
            if (text_[at_] == '-' || isDigit(text_[at_])) {
                return readNumber(out);
            }
            return fail("a value is expected");
    }
}

bool JsonTree::readContainer(Value& out, int depth, char close) {
    // Bounds the recursion between readValue and this method; at_ is still on the opening bracket,
    // so the error points there.
    if (depth > MAX_DEPTH) {
        return fail("arrays and objects are nested too deep");
    }
    const bool object = close == '}';
    out.type_ = object ? Value::Type::OBJECT : Value::Type::ARRAY;
    ++at_;
    skipSpace();
    if (at_ < text_.size() && text_[at_] == close) {
        ++at_;
        out.first_ = values_.size();
        return true;
    }
    while (true) {
        std::string_view key;
        if (object) {
            skipSpace();
            if (at_ >= text_.size() || text_[at_] != '"') {
                return fail("a key in quotes is expected");
            }
            if (!readString(key)) {
                return false;
            }
            skipSpace();
            if (at_ >= text_.size() || text_[at_] != ':') {
                return fail("':' is expected after a key");
            }
            ++at_;
        }
        Value child;
        // A nested container collects its children in the next depth's list, so this level's
        // unfinished list is left alone.
        if (!readValue(child, depth)) {
            return false;
        }
        child.key_ = key;
        pending_[depth].push_back(child);
        skipSpace();
        if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            // After a comma another element is required, so [1,] fails at the closing bracket.
            continue;
        }
        if (at_ < text_.size() && text_[at_] == close) {
            break;
        }
        return fail(object ? "',' or '}' is expected" : "',' or ']' is expected");
    }
    std::vector<Value>& children = pending_[depth];
    if (children.size() > std::numeric_limits<std::uint32_t>::max()) {
        return fail("too many elements");
    }
    if (object && hasRepeatedKey(children)) {
        return fail("a key is repeated in this object");
    }
    ++at_;
    // Inner containers close first, so their blocks come before this one. For [1,[2,3]] the array
    // becomes 2, 3, 1 and the inner array: the inner one has first_ 0, the root first_ 2, both
    // with count_ 2. An index is kept because a later insert may move the array.
    out.first_ = values_.size();
    out.count_ = static_cast<std::uint32_t>(children.size());
    values_.insert(values_.end(), children.begin(), children.end());
    // Empties the list for the next container at this depth.
    children.clear();
    return true;
}

bool JsonTree::hasRepeatedKey(const std::vector<Value>& members) {
    if (members.size() <= kPairwiseKeyCheck) {
        for (std::size_t a = 0; a < members.size(); ++a) {
            for (std::size_t b = a + 1; b < members.size(); ++b) {
                if (members[a].key_ == members[b].key_) {
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<std::string_view> keys;
    keys.reserve(members.size());
    for (const Value& member : members) {
        keys.push_back(member.key_);
    }
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

bool JsonTree::readString(std::string_view& out) {
    ++at_;  // the opening quote
    // The result is the part of the buffer from here on: runs without escapes are copied whole,
    // and each escape appends its decoded form.
    const std::size_t start = strings_.size();
    while (true) {
        std::size_t stop = at_;
        while (stop < text_.size() && text_[stop] != '"' && text_[stop] != '\\') {
            ++stop;
        }
        strings_.append(text_.data() + at_, stop - at_);
        at_ = stop;
        if (at_ >= text_.size()) {
            return fail("a string is not closed");
        }
        if (text_[at_] == '"') {
            ++at_;
            out = std::string_view(strings_.data() + start, strings_.size() - start);
            return true;
        }
        if (!readEscape()) {
            return false;
        }
    }
}

bool JsonTree::readEscape() {
    ++at_;  // the backslash
    if (at_ >= text_.size()) {
        return fail("a string is not closed");
    }
    const char c = text_[at_++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            strings_.push_back(c);
            return true;
        case 'b':
            strings_.push_back('\b');
            return true;
        case 'f':
            strings_.push_back('\f');
            return true;
        case 'n':
            strings_.push_back('\n');
            return true;
        case 'r':
            strings_.push_back('\r');
            return true;
        case 't':
            strings_.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            // Steps back so that the reported column is that of the unknown letter.
            --at_;
            return fail("unknown escape in a string");
    }
    std::uint32_t codePoint = 0;
    if (!readHex4(codePoint)) {
        return false;
    }
    // UTF-16 writes characters above U+FFFF as a high half followed by a low half; a low half met
    // here has no partner before it.
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        return fail("the second half of a surrogate pair stands alone");
    }
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        std::uint32_t low = 0;
        if (text_.substr(at_, 2) != "\\u") {
            return fail("the first half of a surrogate pair stands alone");
        }
        at_ += 2;
        if (!readHex4(low)) {
            return false;
        }
        if (low < 0xDC00 || low > 0xDFFF) {
            return fail("the first half of a surrogate pair stands alone");
        }
        // Each half carries ten bits: D83D and DE00 give 10000 + F400 + 200 = 1F600, all in
        // hexadecimal.
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(codePoint);
    return true;
}

bool JsonTree::readHex4(std::uint32_t& out) {
    // at_ never exceeds the text's size here, so the subtraction cannot wrap.
    if (text_.size() - at_ < 4) {
        return fail("four hexadecimal digits are expected after \\u");
    }
    const char* begin = text_.data() + at_;
    const auto [end, ec] = std::from_chars(begin, begin + 4, out, 16);
    // from_chars stops at the first character that is no hexadecimal digit, so 12G4 is caught by
    // the end test.
    if (ec != std::errc() || end != begin + 4) {
        return fail("four hexadecimal digits are expected after \\u");
    }
    at_ += 4;
    return true;
}

void JsonTree::appendUtf8(std::uint32_t codePoint) {
    // The first byte's high bits tell the length, and each following byte carries six bits: 20AC
    // becomes E2 82 AC.
    if (codePoint < 0x80) {
        strings_.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        strings_.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        strings_.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        strings_.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        strings_.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        strings_.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        strings_.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        strings_.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        strings_.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        strings_.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool JsonTree::readNumber(Value& out) {
    const std::size_t start = at_;
    auto digits = [this] {
        const std::size_t first = at_;
        while (at_ < text_.size() && isDigit(text_[at_])) {
            ++at_;
        }
        return at_ - first;
    };
    if (text_[at_] == '-') {
        ++at_;
    }
    const std::size_t intStart = at_;
    const std::size_t intDigits = digits();
    // Refuses a lone minus and leading zeros such as 01; a single 0 passes.
    if (intDigits == 0 || (intDigits > 1 && text_[intStart] == '0')) {
        return fail("a number is malformed");
    }
    bool integral = true;
    if (at_ < text_.size() && text_[at_] == '.') {
        ++at_;
        integral = false;
        if (digits() == 0) {
            return fail("a number is malformed");
        }
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        integral = false;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
            ++at_;
        }
        if (digits() == 0) {
            return fail("a number is malformed");
        }
    }
    const char* begin = text_.data() + start;
    const char* end = text_.data() + at_;
    // Whole numbers that fit 64 bits get the INTEGER type; a larger one falls through and is read
    // as a REAL.
    if (integral) {
        std::int64_t whole = 0;
        if (std::from_chars(begin, end, whole).ec == std::errc()) {
            out.type_ = Value::Type::INTEGER;
            // number_ is a double, so whole numbers beyond 2^53 may be rounded.
            out.number_ = static_cast<double>(whole);
            return true;
        }
    }
    double real = 0.0;
    if (std::from_chars(begin, end, real).ec != std::errc() || !std::isfinite(real)) {
        // Makes the error point at the number's start, not its end.
        at_ = start;
        return fail("a number is out of range");
    }
    out.type_ = Value::Type::REAL;
    out.number_ = real;
    return true;
}

bool JsonTree::readLiteral(std::string_view word, Value& out, Value::Type type, bool boolean) {
    // substr is cut short at the end of the text, so a partial word such as tru simply compares
    // unequal.
    if (text_.substr(at_, word.size()) != word) {
        return fail("a value is expected");
    }
    at_ += word.size();
    out.type_ = type;
    out.boolean_ = boolean;
    return true;
}

void JsonTree::skipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
        ++at_;
    }
}

bool JsonTree::fail(const char* what) {
    // Only the pointer is kept, so the message must last until parse has used it; the readers pass
    // literals. Returning false lets a reader report and leave in one statement.
    failure_ = what;
    failedAt_ = at_;
    return false;
}

}  // namespace eg
