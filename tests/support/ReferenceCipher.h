#pragma once

#include <string>
#include <utility>

namespace testsupport {

// RC4 as the algorithm is usually written down: byte state, one swap per byte. The game's
// faster cipher must give exactly these bytes.
inline std::string referenceRc4(const std::string& key, const std::string& bytes) {
    unsigned char state[256];
    for (int n = 0; n < 256; ++n) {
        state[n] = static_cast<unsigned char>(n);
    }
    if (!key.empty()) {
        unsigned char j = 0;
        for (int n = 0; n < 256; ++n) {
            j = static_cast<unsigned char>(j + state[n] +
                                           static_cast<unsigned char>(key[n % key.size()]));
            std::swap(state[n], state[j]);
        }
    }
    std::string out = bytes;
    unsigned char i = 0;
    unsigned char j = 0;
    for (char& byte : out) {
        i = static_cast<unsigned char>(i + 1);
        j = static_cast<unsigned char>(j + state[i]);
        std::swap(state[i], state[j]);
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^
                                 state[static_cast<unsigned char>(state[i] + state[j])]);
    }
    return out;
}

inline std::string referenceHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (char byte : bytes) {
        hex += digits[static_cast<unsigned char>(byte) >> 4];
        hex += digits[static_cast<unsigned char>(byte) & 0x0f];
    }
    return hex;
}

// The bytes of valid lowercase hexadecimal text (the caller checks validity).
inline std::string referenceFromHex(const std::string& hex) {
    auto value = [](char digit) { return digit <= '9' ? digit - '0' : digit - 'a' + 10; };
    std::string bytes;
    for (std::size_t n = 0; n + 1 < hex.size(); n += 2) {
        bytes += static_cast<char>(value(hex[n]) * 16 + value(hex[n + 1]));
    }
    return bytes;
}

}  // namespace testsupport
