/*
 * Holds an image's path and size, and can read that size from a PNG's first 24 bytes without
 * decoding pixels.
 */
#include "engine/resources/Texture.h"

#include <cstring>

namespace eg {

Texture::Texture(std::string path, int width, int height)
    : path_(std::move(path)), width_(width), height_(height) {}

bool Texture::readPngSize(const std::uint8_t* bytes, std::size_t length, int& width, int& height) {
    // Signature, then the IHDR chunk: length (4), "IHDR", width (4, big-endian), height (4).
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test comes first so that the compares stay within the buffer; byte 24 is where
    // the height ends.
    if (!bytes || length < 24 || std::memcmp(bytes, kSignature, 8) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return false;
    }
    auto readBigEndian = [](const std::uint8_t* p) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
               (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
    };
    const std::uint32_t w = readBigEndian(bytes + 16);
    const std::uint32_t h = readBigEndian(bytes + 20);
    // Larger values would not fit an int. On failure the caller's width and height stay untouched.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace eg
