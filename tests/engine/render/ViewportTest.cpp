#include "engine/render/Viewport.h"

#include <gtest/gtest.h>

#include <string>

namespace eg {
namespace {

struct ShowAllCase {
    int frameWidth, frameHeight;
    float designWidth, designHeight;
    float scale, left, bottom;
};

class ViewportShowAllTest : public ::testing::TestWithParam<ShowAllCase> {};

TEST_P(ViewportShowAllTest, FitsTheWholeDesignAreaCentred) {
    const ShowAllCase& c = GetParam();
    const Viewport viewport(c.designWidth, c.designHeight, c.frameWidth, c.frameHeight);
    EXPECT_FLOAT_EQ(viewport.scale(), c.scale);
    EXPECT_NEAR(viewport.left(), c.left, 1e-3);
    EXPECT_NEAR(viewport.bottom(), c.bottom, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, ViewportShowAllTest,
                         ::testing::Values(
                             // Narrower than 9:16: bars above and below.
                             ShowAllCase{1080, 2340, 540, 960, 2.0f, 0, 210},
                             // Exactly the design ratio: no bars.
                             ShowAllCase{1080, 1920, 540, 960, 2.0f, 0, 0},
                             // A fractional design width chosen for a wider frame fills it.
                             ShowAllCase{1536, 2048, 768, 1024, 2.0f, 0, 0},
                             // A landscape desktop window: bars left and right.
                             ShowAllCase{1280, 720, 540, 960, 0.75f, 437.5f, 0}),
                         [](const ::testing::TestParamInfo<ShowAllCase>& tested) {
                             return "Frame" + std::to_string(tested.param.frameWidth) + "x" +
                                    std::to_string(tested.param.frameHeight);
                         });

TEST(ViewportTest, MapsWindowPixelsToDesignPointsAndBack) {
    const Viewport viewport(540, 960, 1080, 2340);
    float x = 0, y = 0;
    // The window reports the pointer from its top-left corner, y down.
    viewport.frameToDesign(540, 2340 - 210, x, y);
    EXPECT_FLOAT_EQ(x, 270);
    EXPECT_FLOAT_EQ(y, 0);
    viewport.frameToDesign(0, 210, x, y);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 960);
    float fx = 0, fy = 0;
    viewport.designToFrame(100, 50, fx, fy);
    EXPECT_FLOAT_EQ(fx, 200);
    EXPECT_FLOAT_EQ(fy, 310);
}

TEST(ViewportTest, AnEmptyFrameKeepsAUsableScale) {
    const Viewport viewport(540, 960, 0, 0);
    EXPECT_FLOAT_EQ(viewport.scale(), 1.0f);
}

}  // namespace
}  // namespace eg
