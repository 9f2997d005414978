#include "libOrvSDK/core/OrvCrypto.h"

#include <openssl/evp.h>

#include "common/HexCipher.h"

std::string OrvCrypto::CalcMD5(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        return std::string();
    }
    return HexCipher::toHex(std::string(reinterpret_cast<const char*>(digest), size));
}
