/*
 * Checks how JSON text is parsed, written and carried in sealed server messages when it is nested
 * too deeply or is not valid UTF-8. Too much nesting has to end in a false result rather than an
 * exception, in the parser and equally in the message opener.
 */
#include "common/CompactJson.h"

#include <gtest/gtest.h>

#include "common/HexCipher.h"
#include "network/ServerMessage.h"

TEST(CompactJson, DocumentsNestedBeyondTheLimitAreRefusedNotThrown) {
    // The second text is 101 levels deep, one object around 100 arrays; the ten levels parsed at
    // the end are accepted.
    for (const std::string& text :
         {std::string(1001, '[') + std::string(1001, ']'),
          "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}"}) {
        // Starts as 7 so that the null check shows a refused parse clearing the value.
        Json::Value value(7);
        bool parsed = true;
        EXPECT_NO_THROW(parsed = CompactJson::parse(text, value)) << text.size();
        EXPECT_FALSE(parsed);
        EXPECT_TRUE(value.isNull());
    }
    Json::Value value;
    EXPECT_TRUE(CompactJson::parse(std::string(10, '[') + std::string(10, ']'), value));
}

TEST(CompactJson, ADeepServerAnswerIsAFailedAnswer) {
    const std::string body =
        HexCipher::encrypt("net-key", "{\"errCode\":0,\"data\":" + std::string(5000, '[') +
                                          std::string(5000, ']') + "}");
    Json::Value value;
    bool opened = true;
    EXPECT_NO_THROW(opened = ServerMessage::open("net-key", body, value));
    EXPECT_FALSE(opened);
}

TEST(CompactJson, TextThatIsNotUtf8SurvivesASealedRoundTrip) {
    Json::Value message(Json::objectValue);
    // The last two bytes are a UTF-8 lead byte followed by "(", which cannot continue it.
    const std::string name = "GPA.\xff\xfe-\xc3(";
    message[name]["receipt"] = "r\xe9\x80";
    const std::string written = CompactJson::write(message);
    EXPECT_EQ(written, "{\"" + name + "\":{\"receipt\":\"r\xe9\x80\"}}\n");
    Json::Value opened;
    ASSERT_TRUE(ServerMessage::open("net-key", ServerMessage::seal("net-key", message), opened));
    EXPECT_EQ(opened, message);
}
