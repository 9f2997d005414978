/*
 * Computes the digest, then spells its raw bytes out as text.
 */
#include "libOrvSDK/core/OrvCrypto.h"

#include "common/HexCipher.h"
#include "common/Md5.h"

std::string OrvCrypto::CalcMD5(const std::string& bytes) {
    const Md5::Digest digest = Md5::of(bytes);
    return HexCipher::toHex(std::string(digest.begin(), digest.end()));
}
