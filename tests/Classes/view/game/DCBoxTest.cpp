// The daily board: the explanation before the first word, found words shortest first, room
// reserved for the words still needed, the hint word's letters, and the score flights.
#include "view/game/DCBox.h"

#include <gtest/gtest.h>

#include "base/DCAddCurScoreEvent.h"
#include "base/GameEvent.h"
#include "engine/controls/PushButton.h"
#include "engine/nodes/TextNode.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/LogicManager.h"
#include "support/BoardFixture.h"
#include "support/PuzzleTestSupport.h"
#include "view/ccb_items/CharNode.h"
#include "view/ccb_items/PuzzleDCWordPointNode.h"
#include "view/game/BoxWord.h"
#include "view/game/PuzzleLayout.h"

namespace {

using boardtest::FixturePuzzle;

// A shipped daily puzzle (row 0 of the daily puzzle table), in table order.
const std::vector<std::string> DAY_WORDS = {"carps", "scrap", "arcs", "caps", "carp", "cars",
                                            "pars",  "raps",  "rasp", "scar", "spar", "arc",
                                            "cap",   "car",   "par",  "rap",  "sac",  "sap"};

// Fixture for the tests that need a live board: it builds a DCBox over a 500 by 400 area, a tip
// and a puzzle made from DAY_WORDS, and records the two events the board sends. SetUp does not
// call start(), so each test can first set the puzzle's found words and hint, which the board
// reads when it starts.
class DCBoxTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        boxNode = area({500, 400}, {20, 500});
        tip = eg::create<eg::TextNode>();
        scene->addChild(tip);
        puzzle = std::make_shared<FixturePuzzle>(DAY_WORDS, 1);
        // Level 1 of the day: words of 3 letters or more, 8 points; 2, 3, 5 points for 3, 4,
        // 5 letters.
        DCBox::Rules rules;
        rules.minLength = 3;
        rules.requiredScore = 8;
        // The table is indexed by length - 2, so it covers lengths 2 to 7: length 3 reads entry 1
        // and gives 2, length 5 reads entry 3 and gives 5. The index is unchecked; a longer word
        // in DAY_WORDS needs a longer table.
        rules.scoreOf = [](int length) { return std::vector<int>{1, 2, 3, 5, 8, 13}[length - 2]; };
        board = std::make_unique<DCBox>(boxNode, puzzle, nullptr, tip, rules);
        auto* bus = OrvEventManager::GetInstance();
        connections.push_back(bus->addEventCallback(GameEvent::GE_DC_BOX_START,
                                                    [this](const OrvEvent&) { ++boxStarts; }));
        connections.push_back(
            bus->addEventCallback(GameEvent::GE_DC_ADD_CUR_SCORE, [this](const OrvEvent& event) {
                // The cast is unchecked and relies on this event name being sent with a
                // DCAddCurScoreEvent. One entry per event lets the tests count the flights as well
                // as check where they start.
                scoreStarts.push_back(static_cast<const DCAddCurScoreEvent&>(event).startPos);
            }));
    }
    // The bus is a singleton and the callbacks capture this, so they must be disconnected before
    // the fixture goes away. The board is destroyed before the base class takes down what it
    // stands on.
    void TearDown() override {
        for (auto& connection : connections) {
            connection.disconnect();
        }
        board.reset();
        BoardTest::TearDown();
    }
    std::vector<std::string> shownWords() const {
        std::vector<std::string> words;
        for (const auto& entry : board->getWords()) {
            words.push_back(entry.first);
        }
        return words;
    }
    // Names the last timeline started on each box of the word, in letter order. The word must
    // already be on the board, since the result of getBoxWord is used without a check.
    std::vector<std::string> timelines(const std::string& word) const {
        std::vector<std::string> names;
        for (CharNode* box : board->getBoxWord(word)->getCharNodes()) {
            names.push_back(box->lastAnimation());
        }
        return names;
    }

    eg::Node* boxNode = nullptr;
    eg::TextNode* tip = nullptr;
    std::shared_ptr<FixturePuzzle> puzzle;
    std::unique_ptr<DCBox> board;
    // A boost connection does not disconnect when it is destroyed, so these are kept for TearDown
    // to do it.
    std::vector<boost::signals2::connection> connections;
    int boxStarts = 0;
    std::vector<eg::Vec2> scoreStarts;
};

// What a row of the explanation shows.
struct PointRow {
    int squares;
    std::string score;
    // Read from the m_pCharScale node inside the row, not from the row node itself.
    float scale;
    eg::Vec2 position;
};

// Reads the rows back from the board's children, in child order. A stray child is reported with
// ADD_FAILURE and skipped, because a fatal ASSERT cannot be used in a function that returns a
// value.
std::vector<PointRow> pointRows(eg::Node* boxNode) {
    std::vector<PointRow> rows;
    for (eg::Node* child : boxNode->children()) {
        auto* row = dynamic_cast<PuzzleDCWordPointNode*>(child);
        if (row == nullptr) {
            ADD_FAILURE() << "a child of the board that is not a points row";
            continue;
        }
        // The row's squares are the nodes m_pChar0 up to m_pChar(MAX_CHARS - 1); the visible ones
        // stand for the word length the row explains.
        int squares = 0;
        for (int i = 0; i < PuzzleDCWordPointNode::MAX_CHARS; ++i) {
            squares += row->helper().GetVar("m_pChar" + std::to_string(i))->isVisible() ? 1 : 0;
        }
        rows.push_back({squares,
                        dynamic_cast<eg::TextNode*>(row->helper().GetVar("m_pScore"))->text(),
                        row->helper().GetVar("m_pCharScale")->scale(), row->position()});
    }
    return rows;
}

TEST_F(DCBoxTest, BeforeTheFirstWordTheBoardExplainsWhatScores) {
    board->start();
    EXPECT_EQ(boxStarts, 1);
    EXPECT_TRUE(board->getWords().empty());
    EXPECT_TRUE(tip->isVisible());
    // The 3 is the rules' minLength and the 5 is the length of the longest word in DAY_WORDS.
    EXPECT_EQ(tip->text(), "Swipe any 3-5 letters to build words and get points!");
    // One row per length 3 to 5, centred, top to bottom in quarters of the 400-point board, all at
    // the scale of a 5-letter puzzle.
    const std::vector<PointRow> rows = pointRows(boxNode);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<int> squares = {3, 4, 5};
    const std::vector<std::string> scores = {"+2", "+3", "+5"};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].squares, squares[k]) << k;
        EXPECT_EQ(rows[k].score, scores[k]) << k;
        EXPECT_FLOAT_EQ(rows[k].scale, 0.8f) << k;
        EXPECT_FLOAT_EQ(rows[k].position.x, 250.0f) << k;
        // Three rows divide the height into four equal parts of 100 points, so the rows stand at
        // 300, 200 and 100.
        EXPECT_FLOAT_EQ(rows[k].position.y, 400.0f - static_cast<float>(k + 1) * 100.0f) << k;
    }
}

// A tip that stands over the board (the puzzle screen puts it under the score bar at the top)
// keeps the rows below its lower edge; a tip beside the board leaves them the whole board.
TEST_F(DCBoxTest, TheExplanationsRowsStayBelowATipOverTheBoard) {
    // The board spans 500 to 900 in the scene; the tip is 54 points high, centred at `tipY`.
    const struct {
        // The tip's lower edge is tipY - 27, and the board starts at 500: 826 gives 826 - 27 - 500
        // = 299, and 880 gives 353. At 940 the edge is at 913, above the board's top of 900, and
        // at 400 the tip ends at 427, below the board, so both leave the full 400.
        float tipY;
        float top;  // the rows' part of the board, from its bottom
    } cases[] = {{826, 299}, {880, 353}, {940, 400}, {400, 400}};
    // With the anchor in the middle, the position set in the loop is the tip's centre, which the
    // figures in the table depend on.
    tip->setAnchor({0.5f, 0.5f});
    tip->setDimensions({480, 54});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipY);
        tip->setPosition({270, c.tipY});
        // Called again for each case on the same board, so the count of 3 below also shows that a
        // new explanation replaces the old rows instead of adding to them.
        board->displayExplanation();
        const std::vector<PointRow> rows = pointRows(boxNode);
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_FLOAT_EQ(rows[k].position.y, c.top - static_cast<float>(k + 1) * c.top / 4) << k;
        }
    }
}

TEST_F(DCBoxTest, TheFirstWordReplacesTheExplanation) {
    board->start();
    // The puzzle has to know the word before the board is told to show it; show() receives just
    // the word.
    puzzle->setFound({"arc"});
    board->show("arc");
    EXPECT_FALSE(tip->isVisible());
    // One box for each letter of arc; any explanation row left behind would raise the count and
    // fail the cast below.
    EXPECT_EQ(boxNode->children().size(), 3u);
    for (eg::Node* child : boxNode->children()) {
        EXPECT_NE(dynamic_cast<CharNode*>(child), nullptr);
    }
}

TEST(DCBoxExplanationScaleTest, LengthsOutsideTheTableTakeTheNearestEntry) {
    const std::vector<std::pair<int, float>> cases = {{2, 1.0f}, {3, 1.0f}, {4, 1.0f}, {5, 0.8f},
                                                      {6, 0.7f}, {7, 0.6f}, {8, 0.6f}, {12, 0.6f}};
    for (const auto& [length, scale] : cases) {
        EXPECT_FLOAT_EQ(DCBox::explanationScale(length), scale) << length;
    }
}

// Lengths 4 to 9 give six rows, spaced 400 / 7 or about 57.14 points apart. The squares stop at 7
// while the score still follows the real length, so the last row has 7 squares and +90. The
// three-letter ark is under minLength and gets no row.
TEST_F(DCBoxTest, WordsLongerThanTheRowsSquaresGetFullRowsAtTheSmallestScale) {
    auto longPuzzle =
        std::make_shared<FixturePuzzle>(std::vector<std::string>{"sparklers", "spark", "ark"}, 1);
    DCBox::Rules rules;
    rules.minLength = 4;
    rules.requiredScore = 8;
    rules.scoreOf = [](int length) { return length * 10; };
    // This board shares the node and the tip with the fixture's board, which is never started
    // here, so the rows counted below all come from this one.
    DCBox longBoard(boxNode, longPuzzle, nullptr, tip, rules);
    longBoard.start();
    EXPECT_EQ(tip->text(), "Swipe any 4-9 letters to build words and get points!");
    const std::vector<PointRow> rows = pointRows(boxNode);
    ASSERT_EQ(rows.size(), 6u);
    const std::vector<int> squares = {4, 5, 6, 7, 7, 7};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].squares, squares[k]) << k;
        EXPECT_EQ(rows[k].score, "+" + std::to_string((k + 4) * 10)) << k;
        EXPECT_FLOAT_EQ(rows[k].scale, 0.6f) << k;
        EXPECT_NEAR(rows[k].position.y, 400.0f - static_cast<float>(k + 1) * 400.0f / 7.0f, 1e-3)
            << k;
    }
}

TEST_F(DCBoxTest, AnExplanationRowOfTheWrongClassStopsTheProgram) {
    // The threadsafe style runs the test again from its beginning in a new process, so the
    // resource root set below is in force there too when the statement is reached.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    eg::Files::instance().setResourceRoot(WORDLOOM_TEST_DATA_DIR "/view/wrong_word_point");
    eg::Files::instance().setSearchPaths({});
    EXPECT_DEATH(board->displayExplanation(),
                 "puzzle_dc_word_point should be PuzzleDCWordPointNode");
}

TEST_F(DCBoxTest, FoundWordsAreShownShortestFirstAndSettled) {
    puzzle->setFound({"arcs", "arc", "carps"});
    board->start();
    EXPECT_FALSE(tip->isVisible());
    // Boxes for arc, arcs and carps: 3 + 4 + 5 = 12.
    EXPECT_EQ(boxNode->children().size(), 12u);
    // The layout holds exactly the shown words (10 points already reach the 8 required),
    // shortest first: arc is word 0, arcs word 1, carps word 2.
    PuzzleLayout layout;
    const auto info = layout.calcPreInfoInBox({"arc", "arcs", "carps"}, {500, 400});
    // The arguments are the word's index in the sorted list, the letter's index and the word's
    // length. The position matches only if the board sorted the words and planned for exactly
    // these three.
    const eg::Vec2 firstOfCarps = PuzzleLayout::calcInfoInBox(info, 2, 0, 5);
    EXPECT_NEAR(board->getBoxWord("carps")->getCharNodes()[0]->position().x, firstOfCarps.x, 1e-3);
    EXPECT_NEAR(board->getBoxWord("carps")->getCharNodes()[0]->position().y, firstOfCarps.y, 1e-3);
    // Words already found when the board starts get the settled timeline, not the B_show reveal
    // that a newly found word plays.
    EXPECT_EQ(timelines("arc"), std::vector<std::string>(3, "B_showing"));
    EXPECT_TRUE(board->getBoxWord("arc")->getCharNodes()[0]->getDictBtn()->isVisible());
}

TEST_F(DCBoxTest, RoomIsReservedForTheWordsStillNeededButOnlyShownWordsGetBoxes) {
    puzzle->setFound({"arc"});
    // 2 points so far; carps (5) and scrap (5) are the next unfound words in table order.
    EXPECT_EQ(board->calcPreTotalWords({"arc"}),
              (std::vector<std::string>{"arc", "carps", "scrap"}));
    board->start();
    EXPECT_EQ(shownWords(), std::vector<std::string>{"arc"});
    EXPECT_EQ(boxNode->children().size(), 3u);
    PuzzleLayout layout;
    const auto info = layout.calcPreInfoInBox({"arc", "carps", "scrap"}, {500, 400});
    // A box is 100 points wide at scale 1, so scale times 100 is its drawn size. It must equal the
    // size planned for three words, although a single word is on the board.
    EXPECT_NEAR(board->getBoxWord("arc")->getCharNodes()[0]->scale() * 100, info.boxSize, 1e-3);
}

TEST_F(DCBoxTest, TheHintWordShowsItsRevealedLettersAndIsNotPlannedTwice) {
    puzzle->setFound({"arc"});
    // This 2 is the number of letters already revealed, whereas the 2 passed to board->hint()
    // below is the zero-based index of the letter being revealed.
    puzzle->setHint("carps", 2);
    // arc and the hint word together count 2 + 5 = 7 of the 8 points, so one more word is enough.
    // Were carps not counted, scrap would reach just 7 and arcs would be planned as well.
    EXPECT_EQ(board->calcPreTotalWords({"arc", "carps"}),
              (std::vector<std::string>{"arc", "carps", "scrap"}));
    board->start();
    EXPECT_EQ(timelines("carps"), (std::vector<std::string>{"B_hinting", "B_hinting", "B_empty",
                                                            "B_empty", "B_empty"}));
    board->hint({"carps", 2});
    // Just the third box plays B_hint; the two letters revealed earlier stay on B_hinting. The
    // word is still incomplete, so no score flight is sent.
    EXPECT_EQ(timelines("carps"),
              (std::vector<std::string>{"B_hinting", "B_hinting", "B_hint", "B_empty", "B_empty"}));
    EXPECT_TRUE(scoreStarts.empty());
}

TEST_F(DCBoxTest, AFoundWordIsRevealedAndFliesItsPointsFromItsFirstBox) {
    puzzle->setFound({"arc"});
    board->start();
    puzzle->setFound({"arc", "scar"});
    board->show("scar");
    EXPECT_EQ(shownWords(), (std::vector<std::string>{"arc", "scar"}));
    EXPECT_EQ(timelines("scar"), std::vector<std::string>(4, "B_show"));
    // Showing a new word must not replay the reveal of the words found before it.
    EXPECT_EQ(timelines("arc"), std::vector<std::string>(3, "B_showing"));
    ASSERT_EQ(scoreStarts.size(), 1u);
    const eg::Vec2 first = board->getBoxWord("scar")->getCharNodes()[0]->worldPosition();
    EXPECT_NEAR(scoreStarts[0].x, first.x, 1e-3);
    EXPECT_NEAR(scoreStarts[0].y, first.y, 1e-3);
    EXPECT_TRUE(board->getBoxWord("scar")->getCharNodes()[3]->getDictBtn()->isVisible());
}

TEST_F(DCBoxTest, AHintThatCompletesItsWordScoresLikeASwipe) {
    puzzle->setFound({"arc", "cap"});  // the model records the word the last hint completed
    board->start();
    // Index 2 is the last letter of cap, so this hint completes the word: all three boxes play the
    // reveal and one score flight starts, unlike the partial hint for carps.
    board->hint({"cap", 2});
    EXPECT_EQ(timelines("cap"), std::vector<std::string>(3, "B_show"));
    EXPECT_EQ(scoreStarts.size(), 1u);
}

// The rules the screen hands the daily board: the shipped daily rows and the word scores of
// the configuration, counted as the puzzle counts them.
class DCBoxRulesTest : public puzzletest::PuzzleTest {};

TEST_F(DCBoxRulesTest, ComeFromTheDailyChallengeRowAndTheWordScores) {
    const DCBox::Rules first = DCBox::rulesFor(1);
    EXPECT_EQ(first.minLength, 3);
    EXPECT_EQ(first.requiredScore, 8);
    // Fatal on purpose: calling an empty std::function throws, so the comparisons below must not
    // run without a scoring function.
    ASSERT_TRUE(first.scoreOf);
    const DailyChallengeLogic& logic =
        *GameRuntime::GetInstance()->getLogicManager()->getDailyChallengeLogic();
    // The loop ties the rules to the game's own scoring, past both ends of the usual word lengths;
    // the fixed figures after it would catch both sides changing together.
    for (int length = 2; length <= 10; ++length) {
        EXPECT_EQ(first.scoreOf(length), logic.getScoreByWordLength(length)) << length;
    }
    EXPECT_EQ(first.scoreOf(3), 2);
    EXPECT_EQ(first.scoreOf(7), 13);
    EXPECT_EQ(first.scoreOf(9), 13) << "longer than the list: its last score";
    EXPECT_EQ(DCBox::rulesFor(4).minLength, 4);

    // A level without a row yields a required score of 0 and an empty scoreOf, so a caller has to
    // test scoreOf before calling it.
    const DCBox::Rules missing = DCBox::rulesFor(9);
    EXPECT_EQ(missing.requiredScore, 0);
    EXPECT_FALSE(missing.scoreOf);
}

}  // namespace
