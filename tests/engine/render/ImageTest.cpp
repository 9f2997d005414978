/*
 * Checks PNG encoding, decoding, flipping and file writing of images, mostly on one small gradient
 * whose channel values tell its pixels apart. Decoding is tried on good bytes, on broken ones and
 * on headers that claim too many pixels. A refused decode must leave the image empty rather than
 * holding its former pixels.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/TempDir.h"

namespace eg {
namespace {

Image gradient() {
    Image image(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 100);
            p[1] = static_cast<std::uint8_t>(y * 200);
            p[2] = 7;
            // Alpha runs 255, 205, 155 across the columns, so a round trip that drops or
            // premultiplies alpha changes some pixel.
            p[3] = static_cast<std::uint8_t>(255 - x * 50);
        }
    }
    return image;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    const Image original = gradient();
    Image decoded;
    ASSERT_TRUE(decoded.decodePng(original.encodePng()));
    ASSERT_EQ(decoded.width(), 3);
    ASSERT_EQ(decoded.height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(decoded.pixel(x, y)[c], original.pixel(x, y)[c]) << x << "," << y;
            }
        }
    }
}

TEST(ImageTest, BadBytesDecodeToNothing) {
    Image image(2, 2);
    // The signature takes 8 bytes and the IHDR chunk 25, so the first 40 bytes hold a whole header
    // and 7 bytes of the next chunk.
    const std::vector<std::uint8_t> png = gradient().encodePng();
    EXPECT_FALSE(image.decodePng({}));
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(image.decodePng({'n', 'o', 't', ' ', 'p', 'n', 'g'}));
    // A file cut short after its header.
    EXPECT_FALSE(image.decodePng(std::vector<std::uint8_t>(png.begin(), png.begin() + 40)));
    EXPECT_TRUE(image.empty());
}

// The PNG header of `png` rewritten to declare `width` × `height` (its checksum redone).
std::vector<std::uint8_t> declaring(std::vector<std::uint8_t> png, std::uint32_t width,
                                    std::uint32_t height) {
    // PNG integers are big-endian: 30000 is 0x7530 and is stored as 00 00 75 30.
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            png[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
        }
    };
    // Width starts at byte 16, after the signature (8), the chunk length (4) and its type (4).
    put(16, width);
    put(20, height);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {  // chunk type and data of IHDR
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    // The checksum covers bytes 12 to 28, so it has to be computed after both sizes are in place.
    put(29, ~crc);
    return png;
}

TEST(ImageTest, SidesBeyondTheTextureLimitAreRefusedBeforeDecoding) {
    Image image;
    const std::vector<std::uint8_t> wide = Image(Image::MAX_SIDE + 1, 1).encodePng();
    EXPECT_FALSE(image.decodePng(wide));
    EXPECT_TRUE(image.empty());
    EXPECT_TRUE(image.decodePng(Image(Image::MAX_SIDE, 1).encodePng()));
    // A few dozen bytes claiming 30000 × 30000 pixels (3.6 GB decoded).
    const std::vector<std::uint8_t> bomb = declaring(gradient().encodePng(), 30000, 30000);
    EXPECT_LT(bomb.size(), 200u);
    EXPECT_FALSE(image.decodePng(bomb));
}

TEST(ImageTest, FlipPutsTheBottomRowOnTop) {
    Image image = gradient();
    image.flipVertically();
    // Green is 0 in row 0 and 200 in row 1, so the flip swaps these values.
    EXPECT_EQ(image.pixel(0, 0)[1], 200);
    EXPECT_EQ(image.pixel(0, 1)[1], 0);
}

TEST(ImageTest, WritePngCreatesFoldersAndAFileThatDecodes) {
    testsupport::TempDir dir("image");
    const std::string path = dir.file("shots/deep/frame.png");
    ASSERT_TRUE(gradient().writePng(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Image decoded;
    EXPECT_TRUE(decoded.decodePng(bytes));
    EXPECT_EQ(decoded.width(), 3);
    EXPECT_FALSE(Image().writePng(dir.file("empty.png")));
}

}  // namespace
}  // namespace eg
