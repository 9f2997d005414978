#pragma once

#include <string>

// RC4 written as lowercase hexadecimal text: the cipher of the table files, the stored records
// and the server messages. Pure functions of a key and a text, so the game and its server share
// one implementation. Each call starts a fresh RC4 state; encryption and decryption are the
// same operation.
class HexCipher {
public:
    static constexpr const char* LUT = "0123456789abcdef";

    // RC4 of `bytes` under `key` (an empty key leaves the identity permutation).
    static std::string crypt(const std::string& key, const std::string& bytes);

    static std::string toHex(const std::string& bytes);
    // The bytes of a hexadecimal text; false (and `bytes` empty) for an odd length or a
    // character outside LUT.
    static bool fromHex(const std::string& hex, std::string& bytes);

    static std::string encrypt(const std::string& key, const std::string& text);
    // The plain text; false (and `text` empty) when `hex` is not valid hexadecimal text.
    static bool decrypt(const std::string& key, const std::string& hex, std::string& text);
};
