/*
 * Holds RGBA pixels and moves them to and from PNG through libpng's simplified API, in memory or
 * out to a file. Decoding builds a separate image and moves it in only once complete, so a failure
 * leaves this one empty. The remaining methods walk the tightly packed four-byte pixels directly,
 * to fill, flip or reduce them to grey and alpha.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace eg {

// Negative sides become 0, which gives an empty image instead of a huge allocation when cast to an
// unsigned size.
Image::Image(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

bool Image::decodePng(const std::vector<std::uint8_t>& bytes) {
    *this = Image();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        return false;
    }
    // Only the header has been read here, so an oversized image is refused before its pixels are
    // allocated. The read state libpng set up must be freed on this early exit.
    if (png.width > MAX_SIDE || png.height > MAX_SIDE) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    Image decoded(static_cast<int>(png.width), static_cast<int>(png.height));
    // The stride of 0 means tightly packed rows from the top, which is the layout of `pixels_`.
    if (decoded.empty() || !png_image_finish_read(&png, nullptr, decoded.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    *this = std::move(decoded);
    return true;
}

std::vector<std::uint8_t> Image::encodePng() const {
    if (empty()) {
        return {};
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes into a buffer
    // of that size.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, data(), 0, nullptr)) {
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, data(), 0, nullptr)) {
        return {};
    }
    out.resize(size);
    return out;
}

// Encoding comes first, so an image that cannot be encoded does not truncate an existing file.
bool Image::writePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes = encodePng();
    if (bytes.empty()) {
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // The error code only keeps this from throwing. If the folder is missing afterwards, the
        // stream fails to open and the final check returns false.
        std::filesystem::create_directories(parent, ec);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

void Image::fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = r;
        pixels_[i + 1] = g;
        pixels_[i + 2] = b;
        pixels_[i + 3] = a;
    }
}

bool Image::isGrey() const {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        if (pixels_[i] != pixels_[i + 1] || pixels_[i] != pixels_[i + 2]) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> Image::greyAlpha() const {
    std::vector<std::uint8_t> out;
    // Two of every four bytes are kept, hence half the size.
    out.reserve(pixels_.size() / 2);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        out.push_back(pixels_[i]);
        out.push_back(pixels_[i + 3]);
    }
    return out;
}

void Image::flipVertically() {
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    // Rows are swapped from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places, and
    // row 2 stays.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &pixels_[top * stride];
        std::uint8_t* b = &pixels_[bottom * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace eg
