/*
 * Parses small documents into a tree and checks the values read, the texts refused and the limits
 * kept. Parsing returns whether it succeeded and can write a message to a string; on failure the
 * root reads as null. Most tests walk a table, wrapping each fragment in an array or object where
 * the grammar needs one, and name the failing text in the message.
 */
#include "engine/core/JsonTree.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Type = eg::JsonTree::Value::Type;

// Members keep their order and their keys; elements are reached by position; a missing
// member reads as null.
TEST(JsonTreeTest, ReadsNestedObjectsAndArraysInFileOrder) {
    eg::JsonTree tree;
    ASSERT_TRUE(tree.parse(R"( {"b": [1, -2.5, "x", true, false, null, {}, []],
                               "a": {"inner": {"deep": "yes"}}, "": 0} )"));
    const eg::JsonTree::Value& root = tree.root();
    ASSERT_TRUE(root.isObject());
    ASSERT_EQ(root.size(), 3u);
    // Members are reached by position here, and "b" coming before "a" shows that they are not
    // sorted by key.
    EXPECT_EQ(root.begin()[0].key(), "b");
    EXPECT_EQ(root.begin()[1].key(), "a");
    EXPECT_EQ(root.begin()[2].key(), "");
    const eg::JsonTree::Value& list = root["b"];
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0].type(), Type::INTEGER);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].type(), Type::REAL);
    // Exact comparison is fine, as -2.5 has an exact binary form.
    EXPECT_EQ(list[1].asFloat(), -2.5f);
    EXPECT_EQ(list[2].asString(), "x");
    EXPECT_TRUE(list[3].isBool() && list[3].asBool());
    EXPECT_TRUE(list[4].isBool() && !list[4].asBool());
    EXPECT_TRUE(list[5].isNull());
    EXPECT_TRUE(list[6].isObject() && list[6].empty());
    EXPECT_TRUE(list[7].isArray() && list[7].empty());
    EXPECT_EQ(root["a"]["inner"]["deep"].asString(), "yes");
    EXPECT_TRUE(root.isMember(""));
    // Three ways to ask for a missing member. The index operator gives a null value, just as a
    // member written as null would, so only isMember and find can tell the two apart.
    EXPECT_FALSE(root.isMember("c"));
    EXPECT_TRUE(root["c"].isNull());
    EXPECT_EQ(root.find("c"), nullptr);
    EXPECT_EQ(list.find("b"), nullptr);  // an array has no members
    EXPECT_EQ(list[2].size(), 0u);       // nor has a string
}

// What a number reads as: integral values in int range are integers whatever their spelling;
// floats round from the decimal value.
TEST(JsonTreeTest, NumbersReadAsTheirValue) {
    struct {
        const char* text;
        bool isInt;
        double value;
    } const cases[] = {
        {"0", true, 0},
        {"-0", true, 0},
        {"7", true, 7},
        {"-2147483648", true, -2147483648.0},
        {"2147483647", true, 2147483647.0},
        {"2147483648", false, 2147483648.0},
        {"4.0", true, 4},
        {"1e2", true, 100},
        {"1E+2", true, 100},
        {"25e-1", false, 2.5},
        {"0.1", false, 0.1},
        {"-0.75", false, -0.75},
        {"123456789012345678901234567890", false, 1.2345678901234568e29},
    };
    // Each number is wrapped in an array because a bare number is refused as a document.
    for (const auto& c : cases) {
        eg::JsonTree tree;
        ASSERT_TRUE(tree.parse(std::string("[") + c.text + "]")) << c.text;
        const eg::JsonTree::Value& number = tree.root()[0];
        EXPECT_TRUE(number.isNumeric()) << c.text;
        // The value decides, not the spelling: 4.0 and 1e2 are integers, 25e-1 is 2.5 and so is
        // not, and 2147483648 is one above the largest int.
        EXPECT_EQ(number.isInt(), c.isInt) << c.text;
        // Integers can be read as floats too, rounded to the nearest one: 2147483647 has no exact
        // float and reads as 2147483648.
        EXPECT_EQ(number.asFloat(), static_cast<float>(c.value)) << c.text;
        // The cast is made only for values that fit, since converting an out-of-range double to
        // int is undefined.
        if (c.isInt) {
            EXPECT_EQ(number.asInt(), static_cast<int>(c.value)) << c.text;
        }
    }
    // Neither a string holding a digit nor a boolean passes for a number.
    eg::JsonTree tree;
    ASSERT_TRUE(tree.parse(R"(["1", true, null])"));
    for (const eg::JsonTree::Value& notNumber : tree.root()) {
        EXPECT_FALSE(notNumber.isNumeric());
        EXPECT_FALSE(notNumber.isInt());
    }
}

// Escapes decode to UTF-8, surrogate pairs to one code point; other bytes pass unchanged.
TEST(JsonTreeTest, StringsDecodeTheirEscapes) {
    struct {
        const char* text;
        // A view carries its length, which the decoded zero byte needs: a plain C string would end
        // before it.
        std::string_view decoded;
    } const cases[] = {
        {R"("plain")", "plain"},
        {R"("")", ""},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
        {R"("\u0000")", std::string_view("\0", 1)},
        {R"("\ud83d\ude00!")", "\xF0\x9F\x98\x80!"},
        {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
        {R"("a\nb" )", "a\nb"},
    };
    for (const auto& c : cases) {
        eg::JsonTree tree;
        // The same text serves as key and as value, so both must decode alike. For the surrogate
        // pair, d83d and de00 combine to U+1F600, which is the four bytes F0 9F 98 80.
        ASSERT_TRUE(tree.parse(std::string("{") + c.text + ": " + c.text + "}")) << c.text;
        ASSERT_EQ(tree.root().size(), 1u) << c.text;
        EXPECT_EQ(tree.root()[0].key(), c.decoded) << c.text;
        EXPECT_EQ(tree.root()[0].asString(), c.decoded) << c.text;
    }
}

// Every refusal gives the line and column of the fault and what is wrong.
TEST(JsonTreeTest, RefusesWhatIsNotStrictJson) {
    struct {
        std::string text;
        // A part of the message that must appear. Rows that begin with "* Line" also fix the
        // position, counted from 1: in "[1, 2,]" the closing bracket is the seventh character, so
        // column 7 is where a value was expected.
        const char* error;
    } const cases[] = {
        {"", "* Line 1, Column 1: the document must be an object or an array"},
        {"  7", "* Line 1, Column 3: the document must be an object or an array"},
        {"\"text\"", "the document must be an object or an array"},
        {"{} {}", "* Line 1, Column 4: text follows the document"},
        {"{\n  \"a\": 1,\n}", "* Line 3, Column 1: a key in quotes is expected"},
        {"[1, 2,]", "* Line 1, Column 7: a value is expected"},
        {"[1 2]", "',' or ']' is expected"},
        {"{\"a\" 1}", "':' is expected after a key"},
        {"{\"a\": 1 \"b\": 2}", "',' or '}' is expected"},
        {"{a: 1}", "a key in quotes is expected"},
        {"[1", "',' or ']' is expected"},
        {"[", "a value is missing"},
        {"[\"open]", "a string is not closed"},
        {"[\"end\\", "a string is not closed"},
        {"[\"\\x\"]", "* Line 1, Column 4: unknown escape in a string"},
        {"[\"\\u12\"]", "four hexadecimal digits are expected after \\u"},
        {"[\"\\u12g4\"]", "four hexadecimal digits are expected after \\u"},
        {"[\"\\ud800\"]", "the first half of a surrogate pair stands alone"},
        {"[\"\\ud800\\u0041\"]", "the first half of a surrogate pair stands alone"},
        {"[\"\\udc00\"]", "the second half of a surrogate pair stands alone"},
        {"[01]", "a number is malformed"},
        {"[1.]", "a number is malformed"},
        {"[.5]", "a value is expected"},
        {"[+1]", "a value is expected"},
        {"[-]", "a number is malformed"},
        {"[1e]", "a number is malformed"},
        {"[1e+]", "a number is malformed"},
        {"[1e999]", "* Line 1, Column 2: a number is out of range"},
        {"[tru]", "a value is expected"},
        {"[nul]", "a value is expected"},
        {"[truex]", "',' or ']' is expected"},
        {"// note\n{}", "the document must be an object or an array"},
        {"[1] // note", "text follows the document"},
        {"{\"a\": 1, \"b\": 2, \"a\": 3}", "a key is repeated in this object"},
        {"[{\"k\": 1, \"k\": 1}]", "a key is repeated in this object"},
    };
    for (const auto& c : cases) {
        eg::JsonTree tree;
        std::string error;
        EXPECT_FALSE(tree.parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
        // A refused document leaves nothing behind, not even the values read before the fault.
        EXPECT_TRUE(tree.root().isNull()) << c.text;
    }
}

// A repeated key is found in a large object too, wherever it is.
TEST(JsonTreeTest, FindsARepeatedKeyInALargeObject) {
    // Repeats the first key, one from the middle and the last, so the check cannot depend on where
    // the earlier one stands.
    for (int repeated : {0, 17, 199}) {
        std::string text = "{";
        for (int n = 0; n < 200; ++n) {
            // The separating comma is written before each member but the first. The object stays
            // open, so that each parse below can add its own ending.
            text += (n ? ", \"k" : "\"k") + std::to_string(n) + "\": " + std::to_string(n);
        }
        eg::JsonTree unique;
        ASSERT_TRUE(unique.parse(text + "}"));
        EXPECT_EQ(unique.root().size(), 200u);
        EXPECT_EQ(unique.root()["k150"].asInt(), 150);
        eg::JsonTree twice;
        std::string error;
        EXPECT_FALSE(twice.parse(text + ", \"k" + std::to_string(repeated) + "\": 0}", &error));
        EXPECT_NE(error.find("a key is repeated"), std::string::npos) << repeated;
    }
}

// Nesting is accepted to the limit and refused beyond it, without exhausting the stack.
TEST(JsonTreeTest, BoundsTheNesting) {
    // Builds balanced brackets, so nested(3) gives "[[[]]]" and depth is the only thing that can
    // be wrong with it.
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    eg::JsonTree tree;
    EXPECT_TRUE(tree.parse(nested(eg::JsonTree::MAX_DEPTH)));
    std::string error;
    EXPECT_FALSE(tree.parse(nested(eg::JsonTree::MAX_DEPTH + 1), &error));
    EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
    // These brackets are never closed, yet the error must be about depth: parsing has to stop at
    // the limit and not run on to the end of the text.
    EXPECT_FALSE(tree.parse(std::string(100000, '['), &error));
    EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
}

// One tree reads document after document; the values of each stay valid while it is current
// and keep nothing of the text they came from.
TEST(JsonTreeTest, ATreeReadsAgainAndOwnsItsStrings) {
    eg::JsonTree tree;
    ASSERT_TRUE(tree.parse(R"({"first": [1, 2, 3]})"));
    // A failed parse also discards the document that was read before it.
    EXPECT_FALSE(tree.parse(R"({"broken": )"));
    EXPECT_TRUE(tree.root().isNull());
    {
        std::string text = R"({"name": "tile", "list": [{"x": 1}, {"x": 2}]})";
        ASSERT_TRUE(tree.parse(text));
        // The source is overwritten and then destroyed at the end of the block, so any value still
        // pointing into it would no longer read as "tile".
        text.assign(text.size(), '#');
    }
    EXPECT_FALSE(tree.root().isMember("first"));
    EXPECT_EQ(tree.root()["name"].asString(), "tile");
    EXPECT_EQ(tree.root()["list"][1]["x"].asInt(), 2);
}

}  // namespace
