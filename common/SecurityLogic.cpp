#include "common/SecurityLogic.h"

#include <array>
#include <cstdint>

#include "base/AppConfig.h"

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::string SecurityLogic::DEFAULT_KEY() {
    return AppConfig::SECURITY_DEFAULT_KEY;
}

std::string SecurityLogic::getKey() const {
    return key_.empty() ? DEFAULT_KEY() : key_;
}

std::string SecurityLogic::doCrypt(const std::string& bytes) const {
    const std::string key = getKey();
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
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        std::uint8_t k = state[static_cast<std::uint8_t>(state[i] + state[j])];
        out[n] = static_cast<char>(static_cast<std::uint8_t>(bytes[n]) ^ k);
    }
    return out;
}

std::string SecurityLogic::stringToHex(const std::string& bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        hex += LUT[byte >> 4];
        hex += LUT[byte & 0x0f];
    }
    return hex;
}

bool SecurityLogic::hexToString(const std::string& hex, std::string& bytes) {
    bytes.clear();
    if (hex.size() % 2 != 0) {
        return false;
    }
    bytes.reserve(hex.size() / 2);
    for (std::size_t n = 0; n < hex.size(); n += 2) {
        int high = hexDigitValue(hex[n]);
        int low = hexDigitValue(hex[n + 1]);
        if (high < 0 || low < 0) {
            bytes.clear();
            return false;
        }
        bytes += static_cast<char>((high << 4) | low);
    }
    return true;
}

std::string SecurityLogic::encrypt(const std::string& text) const {
    return stringToHex(doCrypt(text));
}

bool SecurityLogic::decrypt(const std::string& hex, std::string& text) const {
    std::string bytes;
    if (!hexToString(hex, bytes)) {
        text.clear();
        return false;
    }
    text = doCrypt(bytes);
    return true;
}

std::string SecurityLogic::decrypt(const std::string& hex) const {
    std::string text;
    decrypt(hex, text);
    return text;
}
