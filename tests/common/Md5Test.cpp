#include "common/Md5.h"

#include <gtest/gtest.h>

#include <string>

#include "common/HexCipher.h"
#include "libOrvSDK/core/OrvCrypto.h"

namespace {

std::string hexOf(const Md5::Digest& digest) {
    return HexCipher::toHex(std::string(digest.begin(), digest.end()));
}

std::string repeated(const std::string& part, int times) {
    std::string whole;
    for (int i = 0; i < times; ++i) {
        whole += part;
    }
    return whole;
}

// The test suite of RFC 1321, and lengths around the block and padding edges (55 bytes is the
// longest tail that pads within its block, 56 the shortest that needs a second one, 64 one
// whole block), three whole blocks and a tail, and bytes above 0x7f, whose digests come from
// coreutils' md5sum.
TEST(Md5Test, DigestsMatchTheReferenceValues) {
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {repeated("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string(200, 'y'), "cd5e0528586d7aaf403e997899f29d46"},
        {std::string("\0\xff\x80", 3), "4fd64cb80c3f86e1e9d0f559af8b370f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hexOf(Md5::of(c.message)), c.digest) << c.message.size() << " bytes";
        EXPECT_EQ(OrvCrypto::CalcMD5(c.message), c.digest) << c.message.size() << " bytes";
    }
}

}  // namespace
