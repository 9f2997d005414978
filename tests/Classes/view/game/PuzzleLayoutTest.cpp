// The crossword, tray and display-strip geometry, checked against worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "view/game/PuzzleLayout.h"

namespace {

// Makes one word per length, in the given order. The letters are all the same because these tests
// depend on word lengths alone.
std::vector<std::string> wordsOfLengths(const std::vector<int>& lengths) {
    std::vector<std::string> words;
    for (int length : lengths) {
        words.push_back(std::string(static_cast<std::size_t>(length), 'a'));
    }
    return words;
}

TEST(PuzzleLayoutTest, FourShortWordsFillTheWidthOfAWideArea) {
    PuzzleLayout layout;
    const auto info = layout.calcPreInfoInBox(wordsOfLengths({3, 3, 3, 3}), {500, 400});
    EXPECT_EQ(info.rowNum, 2);
    EXPECT_EQ(info.colNum, 2);
    // In box sizes, a three-letter word is 3 + 2 × 0.02 = 3.04 wide. Two columns, two margins of
    // 0.5 and a gap of 0.5 make 7.58, and 500 / 7.58 = 65.963.
    EXPECT_NEAR(info.boxSize, 65.963, 0.001);
    EXPECT_FLOAT_EQ(info.marginX, 0.5f);
    EXPECT_FLOAT_EQ(info.gapX, 0.5f);
    // The height is 400 / 65.963 = 6.064 boxes; less the two rows, 4.064 is shared by two margins
    // and one gap, 1.3547 each.
    EXPECT_NEAR(info.marginY, 1.3547, 0.0001);
    EXPECT_FLOAT_EQ(info.gapY, info.marginY);
    EXPECT_EQ(info.colCharNums, (std::vector<int>{3, 3}));

    const eg::Vec2 first = PuzzleLayout::calcInfoInBox(info, 0, 0, 3);
    // Positions are box centres with y measured from the bottom: x is (0.5 + 0.5) × 65.963, and y
    // is 400 - (1.3547 + 0.5) × 65.963.
    EXPECT_NEAR(first.x, 65.96, 0.01);
    EXPECT_NEAR(first.y, 277.67, 0.01);
    // Words fill a column downwards before the next one starts, so word 2 heads the second column.
    // Each letter takes a step of 1.02 here, the last one included: (0.5 + 3 × 1.02 + 0.5 + 0.5) ×
    // 65.963 = 300.79.
    const eg::Vec2 third = PuzzleLayout::calcInfoInBox(info, 2, 0, 3);
    EXPECT_NEAR(third.x, 300.79, 0.01);
    EXPECT_NEAR(third.y, 277.67, 0.01);
    // The second word sits one row and one gap lower, the next box one box and a hair right.
    const eg::Vec2 second = PuzzleLayout::calcInfoInBox(info, 1, 1, 3);
    EXPECT_NEAR(second.x, first.x + 1.02f * info.boxSize, 0.01);
    EXPECT_NEAR(second.y, first.y - (1 + info.gapY) * info.boxSize, 0.01);
}

TEST(PuzzleLayoutTest, SevenWordsMakeTwoColumnsOfTheirLongestWords) {
    PuzzleLayout layout;
    const auto info = layout.calcPreInfoInBox(wordsOfLengths({2, 2, 3, 3, 3, 4, 4}), {500, 400});
    EXPECT_EQ(info.rowNum, 4);
    EXPECT_EQ(info.colNum, 2);
    // The first column holds words 0 to 3, the longest with 3 letters; the second holds the other
    // three words and leaves its last place empty.
    EXPECT_EQ(info.colCharNums, (std::vector<int>{3, 4}));
}

TEST(PuzzleLayoutTest, ASingleWordIsCentredBothWays) {
    PuzzleLayout layout;
    const auto info = layout.calcPreInfoInBox({"abcdefg"}, {500, 400});
    EXPECT_EQ(info.rowNum, 1);
    EXPECT_EQ(info.colNum, 1);
    // Letter index 3 is the middle of seven, so its centre must fall on the centre of the area.
    const eg::Vec2 fourth = PuzzleLayout::calcInfoInBox(info, 0, 3, 7);
    EXPECT_NEAR(fourth.x, 250.0, 0.001);
    EXPECT_NEAR(fourth.y, 200.0, 0.001);
}

TEST(PuzzleLayoutTest, NarrowAreasSplitALongSingleColumnButKeepAShortOne) {
    struct Case {
        int words;
        int rows;
        int cols;
    };
    // The change comes between four and five words: four stay in one column, while five become two
    // columns of three places with one place empty.
    for (const Case& c : {Case{5, 3, 2}, Case{4, 4, 1}}) {
        PuzzleLayout layout;
        const auto words = wordsOfLengths(std::vector<int>(static_cast<std::size_t>(c.words), 3));
        const auto info = layout.calcPreInfoInBox(words, {200, 1000});
        EXPECT_EQ(info.rowNum, c.rows) << c.words << " words";
        EXPECT_EQ(info.colNum, c.cols) << c.words << " words";
    }
}

TEST(PuzzleLayoutTest, AWideFlatAreaLetsTheHeightDecideAndSharesTheSpareWidth) {
    PuzzleLayout layout;
    const auto info = layout.calcPreInfoInBox(wordsOfLengths({3, 3, 3, 3}), {1000, 100});
    ASSERT_EQ(info.rowNum, 1);
    ASSERT_EQ(info.colNum, 4);
    // One row and two margins of 0.5 take 2 box sizes of height, so 100 / 2 = 50. The width alone
    // would allow about 68, which is too tall for the area.
    EXPECT_FLOAT_EQ(info.boxSize, 50.0f);
    EXPECT_FLOAT_EQ(info.marginY, 0.5f);
    // 20 box sizes of width less 4 × 3.04 of letters, spread over the five gaps.
    EXPECT_NEAR(info.marginX, 1.568, 1e-4);
    EXPECT_FLOAT_EQ(info.gapX, info.marginX);
    const eg::Vec2 first = PuzzleLayout::calcInfoInBox(info, 0, 0, 3);
    EXPECT_NEAR(first.x, 103.4, 0.01);
    EXPECT_NEAR(first.y, 50.0, 0.01);
    // (1.568 + 3 × 1.02 + 1.568 + 0.5) × 50 = 334.8.
    EXPECT_NEAR(PuzzleLayout::calcInfoInBox(info, 1, 0, 3).x, 334.8, 0.01);
}

TEST(PuzzleLayoutTest, ColumnWidthsCountOnlyExistingWords) {
    PuzzleLayout layout;
    // With two rows, the first column takes lengths 5 and 2, the second just 3, and the third has
    // no word and counts 0.
    EXPECT_EQ(layout.calcColWordCharNums(wordsOfLengths({5, 2, 3}), 2, 3),
              (std::vector<int>{5, 3, 0}));
    // The terms are two side margins of 0.5, one gap of 0.5 and each column's longest word with
    // 0.02 between its letters, 9.62 in all.
    EXPECT_FLOAT_EQ(layout.calcStandardWidthRatio(wordsOfLengths({5, 2, 3}), 2, 2),
                    1 + 0.5f + (5 + 4 * 0.02f) + (3 + 2 * 0.02f));
    // For three rows: two margins of 0.5, two gaps of 0.5 and three boxes, 5 in all.
    EXPECT_FLOAT_EQ(PuzzleLayout::calcStandardHeightRatio(3), 1 + 1 + 3);
}

TEST(PuzzleLayoutTest, FiveTrayLettersSitOnTheCircleFromTheTopCounterClockwise) {
    const eg::Size tray{300, 300};
    // Each letter is 360 / 5 = 72 degrees after the one before; the last would be 378, which is
    // 18.
    const double angles[] = {90, 162, 234, 306, 18};
    for (int i = 0; i < 5; ++i) {
        const auto info = PuzzleLayout::calcInfoInTray(5, i, tray);
        const double radians = angles[i] * M_PI / 180;
        EXPECT_NEAR(info.position.x, 150 + 150 * std::cos(radians), 0.001) << i;
        EXPECT_NEAR(info.position.y, 150 + 150 * std::sin(radians), 0.001) << i;
        EXPECT_FLOAT_EQ(info.size, 100.0f);
    }
    // Five letters take a third of the tray's width; six shrink to 300 / 3.5, about 85.7 points.
    EXPECT_FLOAT_EQ(PuzzleLayout::calcInfoInTray(6, 0, tray).size, 300 / 3.5f);
}

// A difference of a single point is enough to stop. The pattern leaves the line number in the
// message open, so edits to the layout code do not break the test.
TEST(PuzzleLayoutDeathTest, ATrayThatIsNotSquareStops) {
    EXPECT_DEATH(PuzzleLayout::calcInfoInTray(5, 0, {300, 299}),
                 "Classes/view/game/PuzzleLayout:[0-9]+\nError: tray should be circle");
}

TEST(PuzzleLayoutTest, DisplayLettersSitSideBySideAroundTheCentre) {
    // The offset from the centre is (index - (count - 1) / 2) × size: (0 - 1.5) × 50 = -75 for the
    // first of four, and 0 for the middle of three.
    EXPECT_FLOAT_EQ(PuzzleLayout::calcInfoInDisplay(4, 0, 50).x, -75.0f);
    EXPECT_FLOAT_EQ(PuzzleLayout::calcInfoInDisplay(4, 3, 50).x, 75.0f);
    EXPECT_FLOAT_EQ(PuzzleLayout::calcInfoInDisplay(3, 1, 50).x, 0.0f);
    EXPECT_FLOAT_EQ(PuzzleLayout::calcInfoInDisplay(3, 1, 50).y, 0.0f);
}

}  // namespace
