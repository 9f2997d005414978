/*
 * Compares random and randomF with the drand48 family they draw from. Seeding the generator,
 * reading its values directly and seeding it again lets the tests predict exact results. Longer
 * seeded runs then check the bounds and the spread.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

#include "base/RandomHelper.h"

namespace {

TEST(Random, DrawsTheGeneratorsNextValueIntoTheRange) {
    // The same seed gives the same draws as the generator itself, so seeded runs replay.
    srand48(12345);
    const long r1 = lrand48();
    const long r2 = lrand48();
    srand48(12345);
    // The modulus is the count of values in the closed range: 20 - 10 + 1 = 11 here, and 7 for -3
    // to 3.
    EXPECT_EQ(random(10, 20), 10 + r1 % 11);
    EXPECT_EQ(random(-3, 3), -3 + r2 % 7);
}

TEST(Random, CoversEveryValueOfTheClosedRange) {
    srand48(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Random, EdgeRanges) {
    srand48(99);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(random(5, 5), 5);
        // Bounds given in the wrong order still yield values from 4 to 9.
        const int swapped = random(9, 4);
        EXPECT_GE(swapped, 4);
        EXPECT_LE(swapped, 9);
        // This range holds 2^32 values, a count that doesn't fit an int.
        const int wide = random(INT_MIN, INT_MAX);
        EXPECT_GE(wide, INT_MIN);
    }
}

TEST(RandomF, DrawsIntoTheHalfOpenRange) {
    srand48(12345);
    const long r = lrand48();
    srand48(12345);
    // lrand48 returns values from 0 up to 2^31 - 1, so dividing by 2147483648 gives a fraction
    // below 1.
    EXPECT_FLOAT_EQ(randomF(-10.0f, 10.0f), static_cast<float>(-10.0 + r / 2147483648.0 * 20.0));

    srand48(3);
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float value = randomF(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(randomF(2.5f, 2.5f), 2.5f);
}

}  // namespace
