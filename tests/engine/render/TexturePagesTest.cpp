#include "engine/render/TexturePages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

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
    for (int i = 0; i < 5 * 5 + 1; ++i) {  // five rows of 102 fill a page; one more needs a new one
        ASSERT_TRUE(pages.place(tile, region));
        placed.push_back(region);
    }
    EXPECT_EQ(pages.pageCount(), 2u);
    const float width = TexturePages::PAGE_WIDTH;
    const float height = TexturePages::PAGE_HEIGHT;
    EXPECT_FLOAT_EQ(placed[1].u0, 203 / width);
    EXPECT_FLOAT_EQ(placed[5].u0, 1 / width);
    EXPECT_FLOAT_EQ(placed[5].v0, 103 / height);
    EXPECT_FLOAT_EQ(placed[5].v1, (103 + 100) / height);
    EXPECT_EQ(placed[24].texture, placed[0].texture);
    EXPECT_NE(placed[25].texture, placed[0].texture);
    EXPECT_FLOAT_EQ(placed[25].v0, 1 / height);
    EXPECT_FLOAT_EQ(placed[0].u(0.5f), (1 + 100) / width);
}

// Grey images share up to the letter tiles' size, colour ones only up to a smaller one.
TEST(TexturePagesTest, LargeAndEmptyImagesAreNotShared) {
    constexpr int grey = TexturePages::LARGEST_SHARED;
    constexpr int colour = TexturePages::LARGEST_SHARED_COLOUR;
    const struct {
        int width, height;
        bool coloured;
        bool shared;
    } cases[] = {
        {grey, grey, false, true},
        {grey + 1, 4, false, false},
        {4, grey + 1, false, false},
        {colour, colour, true, true},
        {colour + 1, 4, true, false},
        {4, colour + 1, true, false},
        {colour + 1, colour + 1, false, true},
        {0, 0, false, false},
    };
    for (const auto& c : cases) {
        NullBackend backend;
        TexturePages pages(backend);
        Image image(c.width, c.height);
        if (c.coloured) {
            image.fill(200, 40, 90, 255);
        }
        TexturePages::Region region;
        EXPECT_EQ(pages.place(image, region), c.shared) << c.width << " x " << c.height;
        EXPECT_EQ(backend.liveTextures(), c.shared ? 1u : 0u);
    }
    NullBackend backend;
    TexturePages pages(backend);
    TexturePages::Region region;
    EXPECT_TRUE(pages.reserve(grey, grey, region)) << "room without pixels: up to the tiles' size";
    EXPECT_FALSE(pages.reserve(grey + 1, grey, region));
}

// Places given back are taken again before new room: whole by an image of the same size, in
// part by a smaller one (the rest stays free for others), and joined with a free neighbour
// for a wider one. When all are back they join up again.
TEST(TexturePagesTest, GivenBackPlacesAreTakenAgainBeforeNewRoom) {
    NullBackend backend;
    TexturePages pages(backend);
    const float size = TexturePages::PAGE_WIDTH;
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
    EXPECT_FLOAT_EQ(tall.v0, 1.0f / TexturePages::PAGE_HEIGHT);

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
    EXPECT_FLOAT_EQ(wide.u0, (2 * 52 + 1) / static_cast<float>(TexturePages::PAGE_WIDTH));
    TexturePages::Region again;
    ASSERT_TRUE(pages.place(Image(50, 50), again));
    EXPECT_FLOAT_EQ(again.u0, narrow.u0);
}

// A backend that remembers the format of every page and the last pixels written to it.
class PageRecorder : public NullBackend {
public:
    TextureId createBlankTexture(int width, int height, TextureFormat format) override {
        const TextureId id = NullBackend::createBlankTexture(width, height, format);
        formats[id] = format;
        return id;
    }
    void updateTextureRegion(TextureId id, int, int, const Image& image) override {
        written[id].assign(image.data(), image.data() + image.width() * image.height() * 4);
    }
    void updateGreyTextureRegion(TextureId id, int, int, int width, int height,
                                 const std::uint8_t* greyAlpha) override {
        written[id].assign(greyAlpha, greyAlpha + width * height * 2);
    }

    std::map<TextureId, TextureFormat> formats;
    std::map<TextureId, std::vector<std::uint8_t>> written;
};

Image twoPixels(std::array<std::uint8_t, 4> left, std::array<std::uint8_t, 4> right) {
    Image image(2, 1);
    std::copy(left.begin(), left.end(), image.pixel(0, 0));
    std::copy(right.begin(), right.end(), image.pixel(1, 0));
    return image;
}

// An image is grey only when every pixel is, transparent ones too: their colour still blends
// into their neighbours' under filtering.
TEST(TexturePagesTest, GreyImagesShareGreyPagesApartFromColourOnes) {
    PageRecorder backend;
    TexturePages pages(backend);
    const Image grey = twoPixels({10, 10, 10, 255}, {200, 200, 200, 0});
    const Image colour = twoPixels({10, 20, 30, 255}, {0, 0, 0, 255});
    const Image hiddenColour = twoPixels({10, 10, 10, 255}, {0, 0, 1, 0});
    TexturePages::Region first, second, third, fourth;
    ASSERT_TRUE(pages.place(grey, first));
    ASSERT_TRUE(pages.place(colour, second));
    ASSERT_TRUE(pages.place(hiddenColour, third));
    ASSERT_TRUE(pages.place(grey, fourth));

    EXPECT_EQ(backend.formats[first.texture], TextureFormat::GREY_ALPHA);
    EXPECT_EQ(backend.formats[second.texture], TextureFormat::RGBA);
    EXPECT_EQ(third.texture, second.texture);
    EXPECT_EQ(fourth.texture, first.texture);
    EXPECT_EQ(pages.pageCount(), 2u);
    // Grey level and alpha of every pixel of the 4 × 3 framed image, border included.
    const std::vector<std::uint8_t> row = {10, 255, 10, 255, 200, 0, 200, 0};
    std::vector<std::uint8_t> framed;
    for (int y = 0; y < 3; ++y) {
        framed.insert(framed.end(), row.begin(), row.end());
    }
    EXPECT_EQ(backend.written[first.texture], framed);
    EXPECT_EQ(backend.written[second.texture].size(), 4u * 3 * 4);
}

}  // namespace
}  // namespace eg
