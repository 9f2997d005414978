/*
 * Compares the hexadecimal cipher with a reference RC4 from the test support, over many key and
 * text lengths. The same text is then deciphered piece by piece through one keystream object, and
 * malformed digits are fed to both decoding calls. Output strings start with old content, so that
 * a call which appends to them or leaves them untouched is noticed.
 */
#include "common/HexCipher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/ReferenceCipher.h"

using testsupport::referenceHex;
using testsupport::referenceRc4;

namespace {

// The generator's sequence is fixed by the C++ standard, so one seed gives the same bytes on every
// run and a failure can be repeated.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// Holds the values 0 to 255 and then 0 to 43 again. At 300 bytes it is longer than RC4's 256-byte
// state, and its zero bytes would cut short a key handled as a C string.
std::string everyByteValue() {
    std::string key;
    for (int n = 0; n < 300; ++n) {
        key += static_cast<char>(n & 0xff);
    }
    return key;
}

const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = {"", "k", "table-key", std::string(256, 'z'),
                                                 everyByteValue()};
    return all;
}

// Lengths around the state's size and beyond a keystream byte that wraps the indexes often.
const std::size_t kLengths[] = {0, 1, 2, 15, 255, 256, 257, 4097, 70001};

}  // namespace

TEST(HexCipher, EveryFormGivesTheReferenceBytes) {
    unsigned seed = 1;
    for (const std::string& key : keys()) {
        for (std::size_t length : kLengths) {
            // The seed advances with each pair, so the 45 combinations of key and length each use
            // their own.
            const std::string text = randomBytes(length, seed++);
            const std::string expected = referenceRc4(key, text);
            SCOPED_TRACE("key of " + std::to_string(key.size()) + " bytes, text of " +
                         std::to_string(length));
            EXPECT_EQ(HexCipher::crypt(key, text), expected);
            const std::string hex = HexCipher::encrypt(key, text);
            EXPECT_EQ(hex, referenceHex(expected));
            std::string plain = "stale";
            EXPECT_TRUE(HexCipher::decrypt(key, hex, plain));
            EXPECT_EQ(plain, text);
        }
    }
}

// A text deciphered in pieces of any size, also into the digits' own storage, reads the same
// as the whole text deciphered at once.
TEST(HexCipher, PiecesContinueTheKeystream) {
    const std::string text = randomBytes(5000, 7);
    const std::string hex = HexCipher::encrypt("piece-key", text);
    for (std::size_t piece :
         {std::size_t{1}, std::size_t{3}, std::size_t{256}, std::size_t{999}, std::size_t{5000}}) {
        for (bool inPlace : {false, true}) {
            std::string digits = hex;
            std::string out(text.size(), '\0');
            // One stream serves all pieces because it remembers the position; a new one per piece
            // would restart the keystream and garble everything after the first.
            Rc4Keystream stream("piece-key");
            for (std::size_t done = 0; done < text.size(); done += piece) {
                // The last piece may be shorter: with pieces of 999, five full ones cover 4995
                // bytes and 5 remain.
                const std::size_t count = std::min(piece, text.size() - done);
                // In place, byte n is written at offset n while its digits are read at 2n, so
                // writing never overtakes unread digits. With pieces of 3, the second reads digits
                // 6 to 11 and writes bytes 3 to 5.
                char* target = inPlace ? digits.data() + done : out.data() + done;
                ASSERT_TRUE(
                    HexCipher::decryptPiece(stream, digits.data() + 2 * done, count, target));
            }
            const std::string result = inPlace ? digits.substr(0, text.size()) : out;
            EXPECT_EQ(result, text) << "pieces of " << piece << (inPlace ? ", in place" : "");
        }
    }
}

// Odd lengths and any byte that is not a lowercase hexadecimal digit, wherever it stands,
// reject the whole text and leave it empty; the empty text is valid.
TEST(HexCipher, InvalidHexadecimalTextIsRejectedWhole) {
    const std::string valid = HexCipher::encrypt("k", randomBytes(3000, 9));
    std::vector<std::string> bad = {"a", "abc", valid.substr(1), "0A", "g0", "0 ", "\x80\x30"};
    // The text has 6000 digits, so the later positions show that output is emptied even when much
    // of it could already have been decoded.
    for (std::size_t at : {std::size_t{0}, std::size_t{1}, valid.size() / 2, valid.size() - 1}) {
        for (char wrong : {'G', 'F', 'x', '\0', '\xff'}) {
            std::string text = valid;
            text[at] = wrong;
            bad.push_back(text);
        }
    }
    for (const std::string& hex : bad) {
        std::string plain = "stale";
        EXPECT_FALSE(HexCipher::decrypt("k", hex, plain)) << hex.size() << " digits";
        EXPECT_TRUE(plain.empty());
        std::string bytes = "stale";
        EXPECT_FALSE(HexCipher::fromHex(hex, bytes));
        EXPECT_TRUE(bytes.empty());
    }
    std::string plain = "stale";
    EXPECT_TRUE(HexCipher::decrypt("k", "", plain));
    EXPECT_TRUE(plain.empty());
}
