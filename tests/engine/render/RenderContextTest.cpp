#include "engine/render/RenderContext.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/NullBackend.h"
#include "engine/resources/Texture.h"
#include "support/TempDir.h"

namespace eg {
namespace {

// Uploads not drawn for a while are dropped (an own texture destroyed, a shared place given
// back), those still drawn are kept, and a dropped one drawn again is uploaded again.
class RenderContextTest : public ::testing::Test {
protected:
    Retained<Texture> image(const std::string& name, int width, int height) {
        Image(width, height).writePng(dir_.file(name));
        Retained<Texture> texture(new Texture(dir_.file(name), width, height));
        texture->release();  // the Retained holds the only reference
        return texture;
    }

    void frames(RenderContext& context, int count, Texture* drawn) {
        for (int i = 0; i < count; ++i) {
            TexturePages::Region region;
            ASSERT_TRUE(context.textureRegion(drawn, region));
            context.endFrame();
        }
    }

    testsupport::TempDir dir_{"render-context"};
    NullBackend backend_;
};

TEST_F(RenderContextTest, UploadsNotDrawnForAWhileAreDroppedAndComeBackWhenDrawn) {
    RenderContext context(backend_);
    Retained<Texture> shown = image("shown.png", 300, 300);
    Retained<Texture> ownIdle = image("own.png", 300, 300);
    Retained<Texture> sharedIdle = image("tile.png", 50, 50);
    TexturePages::Region tile;
    ASSERT_TRUE(context.textureRegion(ownIdle.get(), tile));
    ASSERT_TRUE(context.textureRegion(sharedIdle.get(), tile));
    ASSERT_TRUE(context.textureRegion(shown.get(), tile));
    ASSERT_TRUE(context.textureRegion(sharedIdle.get(), tile));
    const std::size_t live = backend_.liveTextures();  // two own textures and one page
    ASSERT_EQ(live, 3u);

    frames(context, 10, shown.get());
    context.releaseUnused(10);
    EXPECT_EQ(backend_.liveTextures(), live) << "idle for exactly the limit: kept";
    EXPECT_NE(ownIdle->rendererHandle(), 0u);

    frames(context, 1, shown.get());
    context.releaseUnused(10);
    EXPECT_EQ(backend_.liveTextures(), live - 1) << "the idle own texture is destroyed";
    EXPECT_EQ(ownIdle->rendererHandle(), 0u);
    EXPECT_EQ(sharedIdle->rendererHandle(), 0u);
    EXPECT_NE(shown->rendererHandle(), 0u);

    // The shared one's place is free for the next image of its size.
    Retained<Texture> newcomer = image("newcomer.png", 50, 50);
    TexturePages::Region taken;
    ASSERT_TRUE(context.textureRegion(newcomer.get(), taken));
    EXPECT_FLOAT_EQ(taken.u0, tile.u0);
    EXPECT_FLOAT_EQ(taken.v0, tile.v0);

    TexturePages::Region again;
    ASSERT_TRUE(context.textureRegion(ownIdle.get(), again));
    EXPECT_EQ(backend_.liveTextures(), live) << "uploaded again";
    EXPECT_NE(ownIdle->rendererHandle(), 0u);
}

}  // namespace
}  // namespace eg
