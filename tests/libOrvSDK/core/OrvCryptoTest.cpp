/*
 * The tests compare OrvCrypto::CalcMD5 with known digests and with the md5sum program. The second
 * test writes the same bytes to a file that it hashes in memory, so both sides see identical
 * input, zero bytes included.
 */
#include "libOrvSDK/core/OrvCrypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

// The digest coreutils' md5sum gives for the bytes of `path`.
std::string md5sumOf(const std::string& path) {
    // Stays empty when the pipe cannot be opened or gives no output, which the caller detects by
    // its size.
    std::string digest;
    if (FILE* pipe = popen(("md5sum " + path).c_str(), "r")) {
        char buffer[64] = {};
        if (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            // The line starts with 32 hex digits, followed by the file name, which is cut off
            // here.
            digest.assign(buffer, 32);
        }
        pclose(pipe);
    }
    return digest;
}

// The test suite of RFC 1321.
TEST(OrvCryptoTest, TheDigestsOfTheMd5TestSuite) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OrvCrypto::CalcMD5(c.text), c.digest) << '"' << c.text << '"';
    }
}

// Lengths around the block and padding edges, and every byte value, against md5sum.
TEST(OrvCryptoTest, EveryLengthAroundTheBlockEdgesMatchesMd5sum) {
    testsupport::TempDir dir("md5");
    const std::string path = dir.file("bytes");
    // MD5 adds one marker byte and an 8-byte length: 55 + 9 = 64 just fills a block, while 56
    // needs a second one. 119 and 120 do the same one block later.
    for (std::size_t size :
         {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 127u, 128u, 129u, 1000u, 65536u, 300007u}) {
        std::string bytes(size, '\0');
        for (std::size_t n = 0; n < size; ++n) {
            // 131 is odd, so any 256 consecutive positions hold each byte value once; adding the
            // size shifts the pattern between cases.
            bytes[n] = static_cast<char>((n * 131 + size) % 256);
        }
        // The temporary stream closes here, so md5sum reads the complete file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const std::string expected = md5sumOf(path);
        ASSERT_EQ(expected.size(), 32u) << "md5sum is available";
        EXPECT_EQ(OrvCrypto::CalcMD5(bytes), expected) << size;
    }
}

}  // namespace
