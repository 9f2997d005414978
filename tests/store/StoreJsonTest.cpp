/*
 * Pins down how loosely typed JSON turns into the plain values that records hold. Single reads
 * fall back to zero, false or an empty string, while the list and map readers drop an entry they
 * cannot convert. None of them may fail on a value of the wrong shape, because stored text can
 * hold anything.
 */
#include "store/StoreJson.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; the text is
// printed if it does not parse.
Json::Value parsed(const char* text) {
    Json::Value value;
    EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
    return value;
}

}  // namespace

TEST(StoreJson, MembersOfTheWrongTypeReadAsZero) {
    const Json::Value object = parsed(
        "{\"i\":7,\"real\":2.9,\"big\":3000000000,\"text\":\"12\",\"yes\":true,\"list\":[1],"
        "\"none\":null,\"obj\":{}}");
    // Conversion depends on the target: 2.9 is cut to 2, and 3000000000 is beyond the int maximum
    // of 2147483647 and gives 0, yet it still reads as true and as text. The string "12" is not
    // turned into a number.
    const struct {
        const char* name;
        int asInt;
        bool asBool;
        const char* asString;
    } cases[] = {
        {"i", 7, true, "7"},
        {"real", 2, true, "2.8999999999999999"},
        {"big", 0, true, "3000000000"},
        {"text", 0, false, "12"},
        {"yes", 1, true, "true"},
        {"list", 0, false, ""},
        {"none", 0, false, ""},
        {"obj", 0, false, ""},
        {"absent", 0, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoreJson::readInt(object, c.name), c.asInt) << c.name;
        EXPECT_EQ(StoreJson::readBool(object, c.name), c.asBool) << c.name;
        EXPECT_EQ(StoreJson::readString(object, c.name), c.asString) << c.name;
    }
    // A lookup by name has no meaning on these values, and jsoncpp's own operator refuses it on an
    // array or number, so the helpers must check the type first.
    for (const char* notObject : {"[1,2]", "5", "\"i\"", "null"}) {
        EXPECT_EQ(StoreJson::readInt(parsed(notObject), "i"), 0) << notObject;
        EXPECT_TRUE(StoreJson::member(parsed(notObject), "i").isNull()) << notObject;
    }
}

TEST(StoreJson, ListsAndMapsKeepOnlyReadableEntries) {
    // "2", null and [4] are dropped, 3.5 is cut to 3, and false counts as a readable 0. A zero in
    // the result is thus a converted entry, not a placeholder.
    EXPECT_EQ(StoreJson::toIntList(parsed("[1,\"2\",3.5,null,[4],false]")),
              (std::vector<int>{1, 3, 0}));
    // The empty string is a valid entry and stays, while the object is dropped and 7 becomes text.
    EXPECT_EQ(StoreJson::toStringList(parsed("[\"a b\",7,{},\"\"]")),
              (std::vector<std::string>{"a b", "7", ""}));
    EXPECT_EQ(StoreJson::toIntMap(parsed("{\"a\":1,\"b\":\"x\",\"c\":true}")),
              (std::map<std::string, int>{{"a", 1}, {"c", 1}}));
    EXPECT_EQ(StoreJson::toBoolMap(parsed("{\"a\":true,\"b\":[],\"c\":0}")),
              (std::map<std::string, bool>{{"a", true}, {"c", false}}));
    // The container must have the right kind too: an object is no list even with a member named
    // "0", and an array is no map.
    EXPECT_TRUE(StoreJson::toIntList(parsed("{\"0\":1}")).empty());
    EXPECT_TRUE(StoreJson::toIntMap(parsed("[1]")).empty());
    // A default Json::Value would be written as null, so empty containers must be given their type
    // explicitly.
    EXPECT_EQ(Json::FastWriter().write(StoreJson::fromList(std::vector<int>{})), "[]\n");
    EXPECT_EQ(Json::FastWriter().write(StoreJson::fromMap(std::map<std::string, bool>{})), "{}\n");
}
