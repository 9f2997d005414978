/*
 * Checks the RC4 cipher and the hex text wrapped around it. Raw doCrypt output is held against
 * published keystreams, while encrypt and decrypt are tested as a pair on readable text. The
 * default key in AppConfig is shared by the whole process, so the test that relies on it sets it
 * first.
 */
#include <gtest/gtest.h>

#include "base/AppConfig.h"
#include "common/SecurityLogic.h"

namespace {

// Uses EXPECT because the ASSERT macros return without a value and so do not compile in a function
// that returns a string.
std::string keyFromHex(const std::string& hex) {
    std::string bytes;
    EXPECT_TRUE(SecurityLogic::hexToString(hex, bytes));
    return bytes;
}

}  // namespace

// Keystream prefixes from RFC 6229 (offset 0, first 16 bytes): enciphering zero bytes
// yields the keystream itself.
TEST(SecurityLogic, Rc4MatchesPublishedKeystreams) {
    const struct {
        const char* key;
        const char* keystream;
    } vectors[] = {
        {"0102030405", "b2396305f03dc027ccc3524a0a1118a8"},
        {"01020304050607", "293f02d47f37c9b633f2af5285feb46b"},
        {"0102030405060708", "97ab8a1bf0afb96132f2f67258da15a8"},
        {"0102030405060708090a0b0c0d0e0f10", "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"833222772a", "80ad97bdc973df8a2e879e92a497efda"},
    };
    // One cipher serves the whole table, so setKey must replace the earlier key completely, also
    // when the length changes.
    SecurityLogic cipher;
    for (const auto& v : vectors) {
        cipher.setKey(keyFromHex(v.key));
        EXPECT_EQ(SecurityLogic::stringToHex(cipher.doCrypt(std::string(16, '\0'))), v.keystream)
            << v.key;
    }
}

TEST(SecurityLogic, EncryptDecryptRoundTripWithFreshStateEachCall) {
    SecurityLogic cipher;
    cipher.setKey("table-key");
    const std::string text = "{\"level\":12,\"name\":\"a b  c\"}\n";
    const std::string hex = cipher.encrypt(text);
    EXPECT_EQ(hex.size(), text.size() * 2);
    EXPECT_EQ(hex.find_first_not_of(SecurityLogic::LUT), std::string::npos);
    // The keystream has to restart on each call. If it ran on, the second encryption would differ
    // and decrypt would not give the text back.
    EXPECT_EQ(cipher.encrypt(text), hex);
    EXPECT_EQ(cipher.decrypt(hex), text);
    EXPECT_EQ(cipher.encrypt(""), "");
    EXPECT_EQ(cipher.decrypt(""), "");
}

TEST(SecurityLogic, EmptyKeyFallsBackToTheDefaultKey) {
    AppConfig::SECURITY_DEFAULT_KEY = "Q7m2Xv9LpA4tR8kZ";
    SecurityLogic unset;
    SecurityLogic explicitDefault;
    explicitDefault.setKey("Q7m2Xv9LpA4tR8kZ");
    EXPECT_EQ(unset.getKey(), "Q7m2Xv9LpA4tR8kZ");
    EXPECT_EQ(unset.encrypt("hello"), explicitDefault.encrypt("hello"));
}

TEST(SecurityLogic, InvalidHexIsRejected) {
    SecurityLogic cipher;
    // In turn: an odd number of digits, a letter beyond f, upper case, letters beyond f before
    // valid digits, and a space.
    for (const char* bad : {"abc", "0g", "AB", "zz00", " 0"}) {
        std::string text = "untouched";
        EXPECT_FALSE(cipher.decrypt(bad, text)) << bad;
        // A failed decrypt empties the output, so stale text cannot pass for a result.
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(cipher.decrypt(bad), "");
    }
}
