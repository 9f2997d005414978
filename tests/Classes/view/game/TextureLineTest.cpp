// The link line's triangle strip: how many vertices a chain gives, where they sit and how the
// brush texture is laid along it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"
#include "support/EngineFixture.h"
#include "view/game/TextureLine.h"

namespace {

class TextureLineTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        line = eg::create<TextureLine>();
        line->drawTextureLine(25.0f, 22, "images/puzzle/brush.png");
    }
    TextureLine* line = nullptr;
};

TEST_F(TextureLineTest, FewerThanTwoPointsDrawNothing) {
    line->updatePoints({{10, 10}, {200, 10}});
    ASSERT_FALSE(line->vertices().empty());
    line->updatePoints({{10, 10}});
    EXPECT_TRUE(line->vertices().empty());
    line->updatePoints({});
    EXPECT_TRUE(line->vertices().empty());
}

TEST_F(TextureLineTest, ASegmentShorterThanOnePieceAddsNothing) {
    line->updatePoints({{0, 0}, {21.9f, 0}});
    EXPECT_TRUE(line->vertices().empty());
    line->updatePoints({{0, 0}, {22.1f, 0}});
    EXPECT_EQ(line->vertices().size(), 4u);
}

// A straight segment of 110 points: five pieces, the stroke 25 points wide, u across the
// stroke, v rising a fifth per piece. With both end tangents half the chord, the curve at
// t = 0.2 lies at 0.104 × 110 + (0.128 − 0.032) × 55 = 16.72.
TEST_F(TextureLineTest, AStraightSegmentIsCutIntoPiecesAcrossWhichTheBrushRuns) {
    line->updatePoints({{0, 0}, {110, 0}});
    const auto& v = line->vertices();
    ASSERT_EQ(v.size(), 20u);
    EXPECT_NEAR(v[0].x, 0, 1e-4);
    EXPECT_NEAR(v[0].y, -12.5, 1e-4);
    EXPECT_NEAR(v[1].y, 12.5, 1e-4);
    EXPECT_NEAR(v[2].x, 16.72, 1e-3);
    EXPECT_NEAR(v[19].x, 110, 1e-3);
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_FLOAT_EQ(v[i].u, i % 2 == 0 ? 0.0f : 1.0f) << i;
        const int piece = static_cast<int>(i / 4);
        const float expected = static_cast<float>(piece + (i % 4 >= 2 ? 1 : 0)) / 5.0f;
        EXPECT_NEAR(v[i].v, expected, 1e-6) << i;
        EXPECT_EQ(v[i].r, 255);
        EXPECT_EQ(v[i].a, 255);
    }
}

// Three letters: 50 points right, then 70 up. Two and three pieces; the texture is stretched
// over the whole chain (120 / 22 piece lengths), so it ends short of 1.
TEST_F(TextureLineTest, AChainOfThreeLettersStretchesTheBrushOnceAlongItsLength) {
    line->updatePoints({{100, 100}, {150, 100}, {150, 170}});
    const auto& v = line->vertices();
    ASSERT_EQ(v.size(), 20u);
    const float total = 120.0f / 22.0f;
    const float expectedV[] = {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5};
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].v, expectedV[i] / total, 1e-5) << i;
    }
    // The strip starts at the first letter and ends at the last, edges 12.5 points from the
    // centre line.
    EXPECT_NEAR(std::hypot(v[0].x - 100, v[0].y - 100), 12.5, 1e-3);
    EXPECT_NEAR((v[0].x + v[1].x) / 2, 100, 1e-3);
    EXPECT_NEAR((v[18].x + v[19].x) / 2, 150, 1e-3);
    EXPECT_NEAR((v[18].y + v[19].y) / 2, 170, 1e-3);
    // The second segment runs upwards, so its edges lie left and right of x = 150.
    EXPECT_NEAR(v[19].x - v[18].x, -25.0, 1e-3);
    // The curve passes through the middle letter.
    EXPECT_NEAR((v[6].x + v[7].x) / 2, 150, 1e-3);
    EXPECT_NEAR((v[6].y + v[7].y) / 2, 100, 1e-3);
}

TEST_F(TextureLineTest, DrawingIssuesOneStripWithAllVertices) {
    eg::NullBackend backend;
    eg::RenderContext context(backend);
    line->updatePoints({{100, 100}, {150, 100}, {150, 170}});
    EXPECT_TRUE(line->isDirty());
    backend.beginFrame({}, {});
    line->draw(context, eg::Affine{});
    ASSERT_EQ(backend.commands().size(), 1u);
    EXPECT_EQ(backend.commands()[0].kind, eg::NullBackend::Kind::STRIP);
    EXPECT_EQ(backend.commands()[0].vertices.size(), 20u);
    EXPECT_FALSE(line->isDirty());
    line->updatePoints({});
    line->draw(context, eg::Affine{});
    EXPECT_EQ(backend.commands().size(), 1u);
}

}  // namespace
