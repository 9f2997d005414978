/*
 * Checks the arithmetic beneath the timelines without any scene: easing shapes that map a share of
 * time to a share of the way, and curves that pick the keys around a time and blend them with that
 * easing. Both are plain values here, so the tests need no fixture and no frames.
 */
#include "engine/scenefile/TrackCurve.h"

#include <gtest/gtest.h>

namespace {

using eg::Easing;
using eg::TrackCurve;
using Kind = eg::Easing::Kind;

TEST(EasingTest, EveryShapeStartsAtZeroAndEndsAtOne) {
    for (Kind kind : {Kind::LINEAR, Kind::EASE_IN, Kind::EASE_OUT, Kind::EASE_IN_OUT, Kind::BACK_IN,
                      Kind::BACK_OUT}) {
        const Easing ease(kind);
        EXPECT_FLOAT_EQ(ease.apply(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(ease.apply(1.0f), 1.0f);
    }
}

TEST(EasingTest, ShapesBendTheWayTheirNamesSay) {
    EXPECT_FLOAT_EQ(Easing(Kind::LINEAR).apply(0.25f), 0.25f);
    // The default power is 2, so 0.5 squared gives 0.25; power 3 gives 0.125. Ease out mirrors
    // this, 1 - 0.25 = 0.75, and ease in-out squeezes the curve into each half: half of 0.5
    // squared is 0.125 at 0.25.
    EXPECT_FLOAT_EQ(Easing(Kind::EASE_IN).apply(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing(Kind::EASE_IN, 3.0f).apply(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Easing(Kind::EASE_OUT).apply(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easing(Kind::EASE_IN_OUT).apply(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Easing(Kind::EASE_IN_OUT).apply(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Easing(Kind::INSTANT).apply(0.99f), 0.0f);
    EXPECT_LT(Easing(Kind::BACK_IN).apply(0.2f), 0.0f);   // pulls back first
    EXPECT_GT(Easing(Kind::BACK_OUT).apply(0.8f), 1.0f);  // overshoots
    EXPECT_EQ(Easing::kindFromName("easeInOut"), Kind::EASE_IN_OUT);
    EXPECT_EQ(Easing::kindFromName("bounce"), std::nullopt);
}

// Fills only the first of the three components, the one the tests read.
TrackCurve::Key key(float time, float value, Easing ease = {}) {
    return {time, {value, 0.0f, 0.0f}, ease};
}

TEST(TrackCurveTest, SamplesBetweenKeysWithTheStartingKeysEase) {
    // The first stretch is linear, so 0.75 lies halfway between 0 and 10. The key at 1.0 is
    // instant and holds 10 until 2.0; after the last key its value stays.
    const TrackCurve curve(
        {key(0.5f, 0.0f), key(1.0f, 10.0f, Easing(Kind::INSTANT)), key(2.0f, 20.0f)}, false);
    TrackCurve::Value v{};
    EXPECT_FALSE(curve.sample(0.25f, v)) << "before the first key the property is left alone";
    struct {
        float time;
        float value;
    } const cases[] = {{0.5f, 0},   {0.75f, 5}, {1.0f, 10}, {1.5f, 10},
                       {1.99f, 10}, {2.0f, 20}, {9.0f, 20}};
    for (const auto& c : cases) {
        ASSERT_TRUE(curve.sample(c.time, v));
        EXPECT_FLOAT_EQ(v[0], c.value) << "at " << c.time;
    }
}

TEST(TrackCurveTest, KeysAtOneTimeJumpAndSteppedCurvesNeverBlend) {
    // Two keys share time 1.0. Sampling there gives the later one, 5, and blending goes on from
    // it: halfway to 7 is 6. Before the jump the curve heads for the earlier one, from 1 to 2.
    const TrackCurve jump({key(0.0f, 1.0f), key(1.0f, 2.0f), key(1.0f, 5.0f), key(2.0f, 7.0f)},
                          false);
    TrackCurve::Value v{};
    ASSERT_TRUE(jump.sample(0.5f, v));
    EXPECT_FLOAT_EQ(v[0], 1.5f);
    ASSERT_TRUE(jump.sample(1.0f, v));
    EXPECT_FLOAT_EQ(v[0], 5.0f);
    ASSERT_TRUE(jump.sample(1.5f, v));
    EXPECT_FLOAT_EQ(v[0], 6.0f);

    const TrackCurve stepped({key(0.0f, 0.0f), key(1.0f, 1.0f)}, true);
    ASSERT_TRUE(stepped.sample(0.9f, v));
    EXPECT_FLOAT_EQ(v[0], 0.0f);
    ASSERT_TRUE(stepped.sample(1.0f, v));
    EXPECT_FLOAT_EQ(v[0], 1.0f);
}

}  // namespace
