/*
 * Passes the work on to HexCipher, fetching the key through `getKey` at each call, so that a
 * `setKey` takes effect with the very next operation. The conversions between bytes and
 * hexadecimal text are static and use no key.
 */
#include "common/SecurityLogic.h"

#include "base/AppConfig.h"
#include "common/HexCipher.h"

std::string SecurityLogic::DEFAULT_KEY() {
    return AppConfig::SECURITY_DEFAULT_KEY;
}

std::string SecurityLogic::getKey() const {
    return key_.empty() ? DEFAULT_KEY() : key_;
}

std::string SecurityLogic::doCrypt(const std::string& bytes) const {
    return HexCipher::crypt(getKey(), bytes);
}

std::string SecurityLogic::stringToHex(const std::string& bytes) {
    return HexCipher::toHex(bytes);
}

bool SecurityLogic::hexToString(const std::string& hex, std::string& bytes) {
    return HexCipher::fromHex(hex, bytes);
}

std::string SecurityLogic::encrypt(const std::string& text) const {
    return HexCipher::encrypt(getKey(), text);
}

bool SecurityLogic::decrypt(const std::string& hex, std::string& text) const {
    return HexCipher::decrypt(getKey(), hex, text);
}

// Drops the success flag, so a caller that must tell invalid input from an empty text needs the
// overload above.
std::string SecurityLogic::decrypt(const std::string& hex) const {
    std::string text;
    decrypt(hex, text);
    return text;
}
