#include "engine/render/TexturePages.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/NullBackend.h"

namespace eg {
namespace {

TEST(TexturePagesTest, ImagesFillRowsThenNewRowsThenNewPages) {
    NullBackend backend;
    TexturePages pages(backend);
    Image tile(254, 100);  // 256 wide with its border: four to a row
    TexturePages::Region region;
    std::vector<TexturePages::Region> placed;
    for (int i = 0; i < 4 * 10 + 1; ++i) {  // ten rows of 102 fill a page; one more needs a new one
        ASSERT_TRUE(pages.place(tile, region));
        placed.push_back(region);
    }
    EXPECT_EQ(pages.pageCount(), 2u);
    const float size = TexturePages::PAGE_SIZE;
    EXPECT_FLOAT_EQ(placed[1].u0, 257 / size);
    EXPECT_FLOAT_EQ(placed[4].u0, 1 / size);
    EXPECT_FLOAT_EQ(placed[4].v0, 103 / size);
    EXPECT_EQ(placed[39].texture, placed[0].texture);
    EXPECT_NE(placed[40].texture, placed[0].texture);
    EXPECT_FLOAT_EQ(placed[40].v0, 1 / size);
    EXPECT_FLOAT_EQ(placed[0].u(0.5f), (1 + 127) / size);
}

TEST(TexturePagesTest, LargeAndEmptyImagesAreNotShared) {
    NullBackend backend;
    TexturePages pages(backend);
    TexturePages::Region region;
    EXPECT_FALSE(pages.place(Image(TexturePages::LARGEST_SHARED + 1, 4), region));
    EXPECT_FALSE(pages.place(Image(), region));
    EXPECT_TRUE(
        pages.place(Image(TexturePages::LARGEST_SHARED, TexturePages::LARGEST_SHARED), region));
    EXPECT_EQ(backend.liveTextures(), 1u);
}

}  // namespace
}  // namespace eg
