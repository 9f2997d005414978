// A row of the daily board's points table, from the shipped scene file.
#include "view/ccb_items/PuzzleDCWordPointNode.h"

#include <gtest/gtest.h>

#include "engine/nodes/TextNode.h"
#include "support/BoardFixture.h"

namespace {

class PuzzleDCWordPointNodeTest : public boardtest::BoardTest {
protected:
    // Counts the visible squares and checks that they leave no gap. The count moves on at a
    // visible square alone, so a square's index equals it just as long as no hidden one came
    // before: with squares 0 and 2 shown, index 2 meets a count of 1 and the test fails.
    int visibleSquares(PuzzleDCWordPointNode* row) const {
        int count = 0;
        for (int i = 0; i < PuzzleDCWordPointNode::MAX_CHARS; ++i) {
            const eg::Node* square = row->helper().GetVar("m_pChar" + std::to_string(i));
            if (square->isVisible()) {
                EXPECT_EQ(i, count) << "the shown squares are the first ones";
                ++count;
            }
        }
        return count;
    }
    static std::string score(PuzzleDCWordPointNode* row) {
        return dynamic_cast<eg::TextNode*>(row->helper().GetVar("m_pScore"))->text();
    }
};

TEST_F(PuzzleDCWordPointNodeTest, ShowsAsManySquaresAsTheLengthTheScaleAndThePoints) {
    PuzzleDCWordPointNode* row = PuzzleDCWordPointNode::createWithCache();
    scene->addChild(row);
    row->update(4, 3, 0.7f);
    EXPECT_EQ(visibleSquares(row), 4);
    EXPECT_FLOAT_EQ(row->helper().GetVar("m_pCharScale")->scale(), 0.7f);
    EXPECT_EQ(score(row), "+3");

    // Updating again sets everything anew: fewer squares, another scale and score.
    row->update(3, 2, 1.0f);
    EXPECT_EQ(visibleSquares(row), 3);
    EXPECT_FLOAT_EQ(row->helper().GetVar("m_pCharScale")->scale(), 1.0f);
    EXPECT_EQ(score(row), "+2");
}

TEST_F(PuzzleDCWordPointNodeTest, LengthsOutsideTheSquaresAreClamped) {
    PuzzleDCWordPointNode* row = PuzzleDCWordPointNode::createWithCache();
    scene->addChild(row);
    // One row takes all four lengths in turn, so 0 after 9 also proves that squares shown earlier
    // are hidden again. A length of 9 is cut to seven squares, and -1 shows none, like 0.
    for (const auto& [length, shown] :
         std::vector<std::pair<int, int>>{{7, 7}, {9, 7}, {0, 0}, {-1, 0}}) {
        row->update(length, 1, 1.0f);
        EXPECT_EQ(visibleSquares(row), shown) << length;
    }
}

}  // namespace
