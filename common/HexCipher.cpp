#include "common/HexCipher.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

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
    std::array<std::uint8_t, 256> state;
    for (int i = 0; i < 256; ++i) {
        state[i] = static_cast<std::uint8_t>(i);
    }
    if (!key.empty()) {
        std::uint8_t j = 0;
        for (int i = 0; i < 256; ++i) {
            j = static_cast<std::uint8_t>(j + state[i] +
                                          static_cast<std::uint8_t>(key[i % key.size()]));
            std::swap(state[i], state[j]);
        }
    }
    std::string out(bytes.size(), '\0');
    // Plain pointers: writes through the string's char storage could otherwise alias its
    // bookkeeping and make every byte reload it.
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto* written = reinterpret_cast<std::uint8_t*>(out.data());
    const std::size_t size = bytes.size();
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (std::size_t n = 0; n < size; ++n) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        written[n] = in[n] ^ state[static_cast<std::uint8_t>(state[i] + state[j])];
    }
    return out;
}

std::string HexCipher::toHex(const std::string& bytes) {
    std::string hex(bytes.size() * 2, '\0');
    for (std::size_t n = 0; n < bytes.size(); ++n) {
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
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::uint8_t high = kHexValues[digits[2 * n]];
        const std::uint8_t low = kHexValues[digits[2 * n + 1]];
        if (((high | low) & 0xf0) != 0) {  // a digit's value never exceeds 0x0f
            bytes.clear();
            return false;
        }
        bytes[n] = static_cast<char>((high << 4) | low);
    }
    return true;
}

std::string HexCipher::encrypt(const std::string& key, const std::string& text) {
    return toHex(crypt(key, text));
}

bool HexCipher::decrypt(const std::string& key, const std::string& hex, std::string& text) {
    std::string bytes;
    if (!fromHex(hex, bytes)) {
        text.clear();
        return false;
    }
    text = crypt(key, bytes);
    return true;
}
