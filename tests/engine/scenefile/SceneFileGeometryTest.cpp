/*
 * Resolves layout points and sizes against a parent of 540 or 720 by 960. Each length is a
 * percentage of the parent's extent plus fixed points, and a point's corner decides from which
 * edges it is measured.
 */
#include "engine/scenefile/SceneFileGeometry.h"

#include <gtest/gtest.h>

namespace {

using eg::LayoutCorner;
using eg::LayoutLength;
using eg::LayoutPoint;

struct PointCase {
    LayoutPoint point;
    eg::Vec2 at540;
    eg::Vec2 at720;
};

// The same file content lands at the corner or fraction it names at both design widths.
TEST(SceneFileGeometryTest, PointsFollowTheirCornerAtBothDesignWidths) {
    const LayoutLength p50{50.0f, 0.0f};
    const PointCase cases[] = {
        {{{0, 10}, {0, 20}}, {10, 20}, {10, 20}},
        {{{0, 30}, {0, 40}, LayoutCorner::TOP_RIGHT}, {510, 920}, {690, 920}},
        {{{0, 30}, {0, 40}, LayoutCorner::BOTTOM_RIGHT}, {510, 40}, {690, 40}},
        {{{0, 30}, {0, 40}, LayoutCorner::TOP_LEFT}, {30, 920}, {30, 920}},
        {{p50, {25, 0}}, {270, 240}, {360, 240}},
        {{{0, -15}, {0, 0}, LayoutCorner::CENTER}, {255, 480}, {345, 480}},
        {{{50, -20}, {100, -10}}, {250, 950}, {340, 950}},
        {{{10, 5}, {0, 0}, LayoutCorner::TOP_RIGHT}, {481, 960}, {643, 960}},
    };
    // Right and top corners measure inwards: 10% plus 5 from the right is 540 - 59 = 481, or 720 -
    // 77 = 643. CENTER adds its offset instead: 270 - 15 = 255.
    for (const PointCase& c : cases) {
        EXPECT_EQ(c.point.resolve({540, 960}), c.at540);
        EXPECT_EQ(c.point.resolve({720, 960}), c.at720);
    }
}

TEST(SceneFileGeometryTest, SizesScaleWithTheParent) {
    const eg::LayoutSize fullWidthBar{{100, 0}, {0, 120}};
    EXPECT_EQ(fullWidthBar.resolve({540, 960}), eg::Size(540, 120));
    EXPECT_EQ(fullWidthBar.resolve({720, 960}), eg::Size(720, 120));
    // A negative offset shrinks the percentage: 720 - 40 = 680.
    const eg::LayoutSize inset{{100, -40}, {50, 0}};
    EXPECT_EQ(inset.resolve({720, 960}), eg::Size(680, 480));
}

}  // namespace
