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
    const std::vector<std::uint8_t> png = gradient().encodePng();
    EXPECT_FALSE(image.decodePng({}));
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(image.decodePng({'n', 'o', 't', ' ', 'p', 'n', 'g'}));
    // A file cut short after its header.
    EXPECT_FALSE(image.decodePng(std::vector<std::uint8_t>(png.begin(), png.begin() + 40)));
    EXPECT_TRUE(image.empty());
}

TEST(ImageTest, FlipPutsTheBottomRowOnTop) {
    Image image = gradient();
    image.flipVertically();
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
