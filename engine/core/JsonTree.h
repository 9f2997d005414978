#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eg {

// A strict JSON text read at once into one array of values and one buffer of strings: what
// scene files are read with, many times a start. A general JSON value (a map per object, a
// heap string per key and text) made reading them cost more than building their nodes.
//
// Accepted: one object or array at the root with nothing but white space after it, RFC 8259
// syntax (no comments, no trailing commas, numbers as the grammar writes them), keys unique
// within their object, nesting at most MAX_DEPTH deep. Members keep their order in the file.
// Strings are decoded to UTF-8; a "\u" escape of half a surrogate pair must be completed by
// the other half.
class JsonTree {
public:
    // Deepest nesting of arrays and objects accepted.
    static constexpr int MAX_DEPTH = 128;

    // One value; arrays and objects hold their elements or members in a row.
    class Value {
    public:
        enum class Type : std::uint8_t { NUL, BOOLEAN, INTEGER, REAL, STRING, ARRAY, OBJECT };

        Type type() const { return type_; }
        bool isNull() const { return type_ == Type::NUL; }
        bool isBool() const { return type_ == Type::BOOLEAN; }
        bool isString() const { return type_ == Type::STRING; }
        bool isArray() const { return type_ == Type::ARRAY; }
        bool isObject() const { return type_ == Type::OBJECT; }
        bool isNumeric() const { return type_ == Type::INTEGER || type_ == Type::REAL; }
        // A number with an integral value in the range of int ("3", "-2", "4.0", "1e2").
        bool isInt() const;

        bool asBool() const { return boolean_; }
        float asFloat() const { return static_cast<float>(number_); }
        // The integral value; isInt() must hold.
        int asInt() const { return static_cast<int>(number_); }
        // A string's text; empty for anything else.
        std::string_view asString() const { return text_; }

        // Elements of an array or members of an object; 0 for anything else.
        std::size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const Value* begin() const { return children_; }
        const Value* end() const { return children_ + count_; }
        // An element by position; `index` < size().
        const Value& operator[](std::size_t index) const { return children_[index]; }
        // A member by key, or null (also when this is not an object).
        const Value* find(std::string_view key) const;
        // The member by key, or a null value when there is none.
        const Value& operator[](std::string_view key) const;
        bool isMember(std::string_view key) const { return find(key) != nullptr; }
        // A member's key (empty for an element).
        std::string_view key() const { return key_; }

    private:
        friend class JsonTree;

        Type type_ = Type::NUL;
        bool boolean_ = false;
        std::uint32_t count_ = 0;
        double number_ = 0.0;
        std::string_view text_;
        std::string_view key_;
        std::size_t first_ = 0;  // while reading: where the children start in the value array
        const Value* children_ = nullptr;
    };

    JsonTree() = default;
    JsonTree(const JsonTree&) = delete;
    JsonTree& operator=(const JsonTree&) = delete;

    // Reads the whole of `text`; false with a reason ("* Line 3, Column 7: ...") in `error`
    // when it is not accepted. The tree keeps no reference to `text`.
    bool parse(std::string_view text, std::string* error = nullptr);

    // The root value (null before a successful parse).
    const Value& root() const { return root_; }

private:
    bool readValue(Value& out, int depth);
    bool readContainer(Value& out, int depth, char close);
    bool readString(std::string_view& out);
    bool readEscape();
    bool readHex4(std::uint32_t& out);
    bool readNumber(Value& out);
    bool readLiteral(std::string_view word, Value& out, Value::Type type, bool boolean);
    static bool hasRepeatedKey(const std::vector<Value>& members);
    void skipSpace();
    bool fail(const char* what);
    void appendUtf8(std::uint32_t codePoint);
    void link(Value& value);

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t failedAt_ = 0;
    const char* failure_ = nullptr;
    std::vector<Value> values_;
    // Children of the containers being read, one list per depth.
    std::vector<std::vector<Value>> pending_;
    // Decoded strings and keys; reserved to the text's size, so views into it stay valid.
    std::string strings_;
    Value root_;
};

}  // namespace eg
