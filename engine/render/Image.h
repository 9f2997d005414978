#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eg {

// An RGBA image in memory, 8 bits per channel, straight alpha, rows from the top. It is what
// PNG files decode to, what textures are uploaded from and what screenshots are written from.
class Image {
public:
    // The largest width or height decoded: the texture size every OpenGL 3 renderer takes
    // (the game's art is far smaller). A file declaring more is refused before anything is
    // allocated for it, so a small file cannot claim gigabytes.
    static constexpr int MAX_SIDE = 4096;

    Image() = default;
    Image(int width, int height);

    // Decodes PNG bytes of any colour type into RGBA; false (and an empty image) on bad data
    // or a side above MAX_SIDE.
    bool decodePng(const std::vector<std::uint8_t>& bytes);

    std::vector<std::uint8_t> encodePng() const;
    // Writes the image as a PNG file, creating missing folders; false when it cannot.
    bool writePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* pixel(int x, int y) { return &pixels_[index(x, y)]; }
    const std::uint8_t* pixel(int x, int y) const { return &pixels_[index(x, y)]; }

    void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void flipVertically();
    // True when red, green and blue are equal in every pixel, transparent ones included: the
    // image is then exactly its grey level and alpha.
    bool isGrey() const;
    // Two bytes a pixel, the grey level (red) and alpha, rows from the top.
    std::vector<std::uint8_t> greyAlpha() const;

private:
    std::size_t index(int x, int y) const { return (static_cast<std::size_t>(y) * width_ + x) * 4; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace eg
