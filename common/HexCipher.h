#pragma once

#include <cstddef>
#include <string>

#include "common/Rc4Keystream.h"

// RC4 written as lowercase hexadecimal text: the cipher of the table files, the stored records
// and the server messages. Pure functions of a key and a text, so the game and its server share
// one implementation. Each call starts a fresh RC4 state; encryption and decryption are the
// same operation (decryptPiece continues the state it is given). encrypt and decrypt convert and
// encipher in one pass over the text.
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
    // The next `count` bytes of a text deciphered piece by piece under `stream`: reads the
    // 2 × `count` hexadecimal digits at `hex` and writes the bytes to `out`, which may be `hex`
    // itself (byte n is written after digits 2n and 2n + 1 are read). False when a digit is not
    // lowercase hexadecimal; `out` then holds no meaningful bytes.
    static bool decryptPiece(Rc4Keystream& stream, const char* hex, std::size_t count, char* out);
};
