#include "engine/render/TexturePages.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/NullBackend.h"

namespace eg {
namespace {

TEST(TexturePagesTest, ImagesFillRowsThenNewRowsThenNewPages) {
    NullBackend backend;
    TexturePages pages(backend);
    Image tile(200, 100);  // 202 wide with its border: five to a row
    TexturePages::Region region;
    std::vector<TexturePages::Region> placed;
    for (int i = 0; i < 5 * 10 + 1; ++i) {  // ten rows of 102 fill a page; one more needs a new one
        ASSERT_TRUE(pages.place(tile, region));
        placed.push_back(region);
    }
    EXPECT_EQ(pages.pageCount(), 2u);
    const float size = TexturePages::PAGE_SIZE;
    EXPECT_FLOAT_EQ(placed[1].u0, 203 / size);
    EXPECT_FLOAT_EQ(placed[5].u0, 1 / size);
    EXPECT_FLOAT_EQ(placed[5].v0, 103 / size);
    EXPECT_EQ(placed[49].texture, placed[0].texture);
    EXPECT_NE(placed[50].texture, placed[0].texture);
    EXPECT_FLOAT_EQ(placed[50].v0, 1 / size);
    EXPECT_FLOAT_EQ(placed[0].u(0.5f), (1 + 100) / size);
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

// Places given back are taken again before new room: whole by an image of the same size, in
// part by a smaller one (the rest stays free for others), and joined with a free neighbour
// for a wider one. When all are back they join up again.
TEST(TexturePagesTest, GivenBackPlacesAreTakenAgainBeforeNewRoom) {
    NullBackend backend;
    TexturePages pages(backend);
    const float size = TexturePages::PAGE_SIZE;
    std::vector<TexturePages::Region> tiles(5);
    for (auto& tile : tiles) {  // one row: five places of 202 with their borders
        ASSERT_TRUE(pages.place(Image(200, 200), tile));
    }
    TexturePages::Region region;

    pages.release(tiles[1]);
    ASSERT_TRUE(pages.place(Image(200, 200), region));
    EXPECT_FLOAT_EQ(region.u0, tiles[1].u0) << "the same place again";
    EXPECT_FLOAT_EQ(region.v0, tiles[1].v0);

    pages.release(tiles[3]);
    TexturePages::Region small, tall;
    ASSERT_TRUE(pages.place(Image(100, 100), small));
    EXPECT_FLOAT_EQ(small.u0, tiles[3].u0) << "the corner of the place given back";
    ASSERT_TRUE(pages.place(Image(90, 190), tall));
    EXPECT_FLOAT_EQ(tall.u0, (3 * 202 + 102 + 1) / size) << "what is left beside it";
    EXPECT_FLOAT_EQ(tall.v0, 1 / size);

    pages.release(small);
    pages.release(tall);
    ASSERT_TRUE(pages.place(Image(200, 200), region));
    EXPECT_FLOAT_EQ(region.u0, tiles[3].u0) << "the pieces joined up again";

    EXPECT_EQ(pages.pageCount(), 1u);
}

// Two neighbours given back hold an image wider than either.
TEST(TexturePagesTest, NeighboursGivenBackHoldAWiderImage) {
    NullBackend backend;
    TexturePages pages(backend);
    TexturePages::Region left, right, wide;
    ASSERT_TRUE(pages.place(Image(98, 98), left));
    ASSERT_TRUE(pages.place(Image(98, 98), right));
    pages.release(right);
    pages.release(left);
    ASSERT_TRUE(pages.place(Image(190, 98), wide));
    EXPECT_FLOAT_EQ(wide.u0, left.u0);
    EXPECT_FLOAT_EQ(wide.v0, left.v0);
}

// An image no place given back holds takes new room, leaving the free places alone.
TEST(TexturePagesTest, AnImageNoFreePlaceHoldsTakesNewRoom) {
    NullBackend backend;
    TexturePages pages(backend);
    TexturePages::Region narrow, next, wide;
    ASSERT_TRUE(pages.place(Image(50, 50), narrow));
    ASSERT_TRUE(pages.place(Image(50, 50), next));
    pages.release(narrow);
    ASSERT_TRUE(pages.place(Image(120, 40), wide));
    EXPECT_FLOAT_EQ(wide.u0, (2 * 52 + 1) / static_cast<float>(TexturePages::PAGE_SIZE));
    TexturePages::Region again;
    ASSERT_TRUE(pages.place(Image(50, 50), again));
    EXPECT_FLOAT_EQ(again.u0, narrow.u0);
}

}  // namespace
}  // namespace eg
