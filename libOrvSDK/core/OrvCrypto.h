#pragma once

#include <string>

// Digests of the maker's SDK: the MD5 that names a resource file's version.
namespace OrvCrypto {

// The MD5 of `bytes` as 32 lowercase hexadecimal digits.
std::string CalcMD5(const std::string& bytes);

}  // namespace OrvCrypto
