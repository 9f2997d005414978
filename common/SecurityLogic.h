#pragma once

#include <string>

#include "common/HexCipher.h"

// The value cipher shared by the table files, the stored records and the server messages:
// RC4 under the current key, written as lowercase hexadecimal text. It holds one key for the
// whole process; every user sets its own key immediately before use. The cipher itself is
// HexCipher's, which keeps nothing between calls.
class SecurityLogic {
public:
    static constexpr const char* LUT = HexCipher::LUT;

    // The key used while no key has been set (a build setting).
    static std::string DEFAULT_KEY();

    void setKey(const std::string& key) { key_ = key; }
    // The current key, or DEFAULT_KEY while it is empty.
    std::string getKey() const;

    // RC4 with the current key; encryption and decryption are the same operation.
    std::string doCrypt(const std::string& bytes) const;

    static std::string stringToHex(const std::string& bytes);
    // The bytes of a hexadecimal text; false (and `bytes` empty) for an odd length or a
    // character outside LUT.
    static bool hexToString(const std::string& hex, std::string& bytes);

    std::string encrypt(const std::string& text) const;
    // The plain text; false when `hex` is not valid hexadecimal text.
    bool decrypt(const std::string& hex, std::string& text) const;
    // As above, giving an empty text for invalid input.
    std::string decrypt(const std::string& hex) const;

private:
    std::string key_;
};
