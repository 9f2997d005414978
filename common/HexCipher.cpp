/*
 * Enciphers and deciphers text by XOR with an RC4 keystream and converts between bytes and
 * lowercase hexadecimal digits. crypt, toHex and fromHex do one of these steps each, while encrypt
 * and decryptPiece do both in a single pass, and decrypt wraps decryptPiece with a fresh
 * keystream. The decoding paths share one lookup table and test the digits once, after the whole
 * pass.
 */
#include "common/HexCipher.h"

#include <array>
#include <cstdint>

namespace {

// Has bits above the low four, which no digit's value has, so a single bad digit still shows after
// OR-ing it with good ones.
constexpr std::uint8_t kNotHex = 0xff;

// The value of each lowercase hexadecimal digit, kNotHex for every other byte.
constexpr std::array<std::uint8_t, 256> kHexValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotHex);
    for (int digit = 0; digit < 16; ++digit) {
        values[static_cast<unsigned char>(HexCipher::LUT[digit])] =
            static_cast<std::uint8_t>(digit);
    }
    return values;
}();

}  // namespace

std::string HexCipher::crypt(const std::string& key, const std::string& bytes) {
    std::string out(bytes.size(), '\0');
    // Plain pointers: writes through the string's char storage could otherwise alias its
    // bookkeeping and make every byte reload it.
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto* written = reinterpret_cast<std::uint8_t*>(out.data());
    Rc4Keystream(key).forEach(
        bytes.size(), [&](std::size_t n, std::uint8_t keyByte) { written[n] = in[n] ^ keyByte; });
    return out;
}

std::string HexCipher::toHex(const std::string& bytes) {
    std::string hex(bytes.size() * 2, '\0');
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside LUT
        // without this cast. 0xab gives "ab".
        const auto byte = static_cast<unsigned char>(bytes[n]);
        hex[2 * n] = LUT[byte >> 4];
        hex[2 * n + 1] = LUT[byte & 0x0f];
    }
    return hex;
}

bool HexCipher::fromHex(const std::string& hex, std::string& bytes) {
    bytes.clear();
    if (hex.size() % 2 != 0) {
        return false;
    }
    bytes.resize(hex.size() / 2);
    const auto* digits = reinterpret_cast<const unsigned char*>(hex.data());
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    std::uint8_t seen = 0;
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::uint8_t high = kHexValues[digits[2 * n]];
        const std::uint8_t low = kHexValues[digits[2 * n + 1]];
        // Gathers the bits of every looked-up value, so the loop needs no branch per digit. For
        // "4g" high is 4 and low is 0xff, which leaves seen at 0xff and the text refused below.
        seen |= high | low;
        out[n] = static_cast<unsigned char>((high << 4) | low);
    }
    if ((seen & 0xf0) != 0) {  // a digit's value never exceeds 0x0f
        bytes.clear();
        return false;
    }
    return true;
}

std::string HexCipher::encrypt(const std::string& key, const std::string& text) {
    std::string hex(text.size() * 2, '\0');
    const auto* in = reinterpret_cast<const std::uint8_t*>(text.data());
    auto* written = hex.data();
    Rc4Keystream(key).forEach(text.size(), [&](std::size_t n, std::uint8_t keyByte) {
        const std::uint8_t byte = in[n] ^ keyByte;
        written[2 * n] = LUT[byte >> 4];
        written[2 * n + 1] = LUT[byte & 0x0f];
    });
    return hex;
}

bool HexCipher::decryptPiece(Rc4Keystream& stream, const char* hex, std::size_t count, char* out) {
    const auto* digits = reinterpret_cast<const unsigned char*>(hex);
    auto* written = reinterpret_cast<unsigned char*>(out);
    std::uint8_t seen = 0;
    // The keystream carries on from the previous piece, so pieces must be passed in the order of
    // the text.
    stream.forEach(count, [&](std::size_t n, std::uint8_t keyByte) {
        const std::uint8_t high = kHexValues[digits[2 * n]];
        const std::uint8_t low = kHexValues[digits[2 * n + 1]];
        seen |= high | low;
        written[n] = static_cast<unsigned char>(((high << 4) | low) ^ keyByte);
    });
    return (seen & 0xf0) == 0;
}

bool HexCipher::decrypt(const std::string& key, const std::string& hex, std::string& text) {
    text.clear();
    if (hex.size() % 2 != 0) {
        return false;
    }
    text.resize(hex.size() / 2);
    Rc4Keystream stream(key);
    // text.size() is already the byte count, half the number of digits.
    if (!decryptPiece(stream, hex.data(), text.size(), text.data())) {
        text.clear();
        return false;
    }
    return true;
}
