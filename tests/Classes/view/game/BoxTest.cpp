// The board of a regular level: box layout, styles of the bonus word, reveals by swipe and by
// hint, the cash flight of the bonus word and the dictionary buttons.
#include "view/game/Box.h"

#include <gtest/gtest.h>

#include "base/AppConfig.h"
#include "base/UIDataChangeEvent.h"
#include "base/ViewFlyChangeEvent.h"
#include "engine/app/Stage.h"
#include "engine/controls/PushButton.h"
#include "engine/input/InputRouter.h"
#include "libOrvSDK/core/OrvEventManager.h"
#include "support/BoardFixture.h"
#include "support/BridgeTestSupport.h"
#include "view/ccb_items/CharNode.h"
#include "view/game/BoxWord.h"
#include "view/game/PuzzleLayout.h"

namespace {

using boardtest::FixturePuzzle;

// Builds a board from a puzzle made by the case, then reads the result from the boxes' last
// timelines, their dictionary buttons and the cash flights noted on the way. The expected
// timelines are listed in letter order.
class BoxTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        boxNode = area({500, 400}, {20, 500});
        // Notes where every cash flight starts, and checks for each one in all cases that it
        // carries one sprite and names no parent node. The cast relies on this event type being
        // sent as a ViewFlyChangeEvent.
        flights = OrvEventManager::GetInstance()->addEventCallback(
            UIDataChangeEvent::UI_FLY_CASH, [this](const OrvEvent& event) {
                const auto& fly = static_cast<const ViewFlyChangeEvent&>(event);
                flightStarts.push_back(fly.startPos);
                EXPECT_EQ(fly.spriteCount, 1);
                EXPECT_EQ(fly.parentNode, nullptr);
            });
    }
    void TearDown() override {
        // The callback holds `this`, and a plain boost connection does not disconnect when it is
        // destroyed, so it has to be cut here. The board goes next, before the base class takes
        // down the scene that its box node came from.
        flights.disconnect();
        board.reset();
        BoardTest::TearDown();
    }

    void startBoard(std::shared_ptr<FixturePuzzle> fixture) {
        puzzle = std::move(fixture);
        // The callback looks up `board` at the time of the press, so it reaches whichever board is
        // current. On a second call within a case the new Box is constructed first, then the old
        // one is destroyed, and only then does start() run.
        board = std::make_unique<Box>(boxNode, puzzle, [this](eg::Object* sender, unsigned event) {
            board->onDict(sender, event);
        });
        board->start();
    }
    // Gives one name for each box of the word, first letter first, so a list such as "B_hint",
    // "B_empty", "B_empty" reads like the word itself.
    std::vector<std::string> timelines(const std::string& word) const {
        std::vector<std::string> names;
        for (CharNode* box : board->getBoxWord(word)->getCharNodes()) {
            names.push_back(box->lastAnimation());
        }
        return names;
    }
    static std::vector<std::string> repeat(const std::string& name, std::size_t count) {
        return std::vector<std::string>(count, name);
    }

    eg::Node* boxNode = nullptr;
    std::shared_ptr<FixturePuzzle> puzzle;
    std::unique_ptr<Box> board;
    boost::signals2::connection flights;
    std::vector<eg::Vec2> flightStarts;
};

TEST_F(BoxTest, EveryLetterGetsABoxWhereTheLayoutPutsIt) {
    startBoard(
        std::make_shared<FixturePuzzle>(std::vector<std::string>{"tea", "eat", "ate", "tee"}));
    ASSERT_EQ(board->getWords().size(), 4u);
    // Four words of three letters make 12 boxes, and nothing else hangs under the box node.
    EXPECT_EQ(boxNode->children().size(), 12u);
    PuzzleLayout layout;
    // Uses the same 500 by 400 area that SetUp gives the box node, so the expected places come
    // from the layout itself. Below, 1 is the place of "eat" in the word list and 3 its number of
    // letters.
    const auto info = layout.calcPreInfoInBox(puzzle->getTargetWords(), {500, 400});
    const auto& eat = board->getBoxWord("eat")->getCharNodes();
    ASSERT_EQ(eat.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        const eg::Vec2 expected = PuzzleLayout::calcInfoInBox(info, 1, j, 3);
        EXPECT_NEAR(eat[j]->position().x, expected.x, 1e-3);
        EXPECT_NEAR(eat[j]->position().y, expected.y, 1e-3);
        // The node's own width times its scale must give the layout's box size, whatever size the
        // letter node was designed with.
        EXPECT_NEAR(eat[j]->scale() * eat[j]->contentSize().width, info.boxSize, 1e-3);
        EXPECT_EQ(eat[j]->getChar(), "eat"[j]);
        EXPECT_EQ(eat[j]->getKind(), CharNode::KIND_BOX);
        EXPECT_FALSE(eat[j]->getDictBtn()->isVisible());
    }
    EXPECT_EQ(timelines("tee"), repeat("B_empty", 3));
}

TEST_F(BoxTest, TheBonusWordWearsItsStyle) {
    const std::vector<std::string> words{"tea", "eat", "tease"};
    // The last argument picks the style of "tease": 1 gives BSS to the first box and BSE to the
    // other four, 2 gives BSS to all five, and 0 leaves them plain. The other words stay plain.
    // With 1 as the middle argument the word is plain even when the last one is 2.
    startBoard(std::make_shared<FixturePuzzle>(words, 0, 1));
    EXPECT_EQ(timelines("tease"), (std::vector<std::string>{"BSS_empty", "BSE_empty", "BSE_empty",
                                                            "BSE_empty", "BSE_empty"}));
    EXPECT_EQ(timelines("tea"), repeat("B_empty", 3));
    startBoard(std::make_shared<FixturePuzzle>(words, 0, 2));
    EXPECT_EQ(timelines("tease"), repeat("BSS_empty", 5));
    // A replayed level has no bonus; a daily puzzle never has one.
    startBoard(std::make_shared<FixturePuzzle>(words, 0, 0));
    EXPECT_EQ(timelines("tease"), repeat("B_empty", 5));
    startBoard(std::make_shared<FixturePuzzle>(words, 1, 2));
    EXPECT_EQ(timelines("tease"), repeat("B_empty", 5));
}

TEST_F(BoxTest, AResumedLevelReplaysItsFoundWordsAndHintedLetters) {
    auto fixture = std::make_shared<FixturePuzzle>(std::vector<std::string>{"tea", "eat", "tease"});
    fixture->setFound({"eat"});
    // Here the number is how many letters are already hinted: 2 marks the first two boxes. The
    // number in board->hint() is the index of a single box instead.
    fixture->setHint("tease", 2);
    startBoard(fixture);
    EXPECT_EQ(timelines("eat"), repeat("B_show", 3));
    EXPECT_EQ(timelines("tease"),
              (std::vector<std::string>{"B_hint", "B_hint", "B_empty", "B_empty", "B_empty"}));
    EXPECT_EQ(timelines("tea"), repeat("B_empty", 3));
    for (CharNode* box : board->getBoxWord("eat")->getCharNodes()) {
        EXPECT_TRUE(box->getDictBtn()->isVisible());
    }
    // The buttons belong to complete words: a box that shows its letter through a hint alone keeps
    // its button hidden.
    EXPECT_FALSE(board->getBoxWord("tease")->getCharNodes()[0]->getDictBtn()->isVisible());
}

TEST_F(BoxTest, HintsRevealOneBoxUntilTheLastLetterRevealsTheWord) {
    startBoard(std::make_shared<FixturePuzzle>(std::vector<std::string>{"tea", "tease"}));
    // Index 2 is the third box, and the other four stay empty.
    board->hint({"tease", 2});
    EXPECT_EQ(timelines("tease"),
              (std::vector<std::string>{"B_empty", "B_empty", "B_hint", "B_empty", "B_empty"}));
    puzzle->setFound({"tease"});
    // Index 4 is the last of the five boxes. Boxes 0, 1 and 3 were never hinted, yet they must now
    // show too, with the same timeline as after a swipe. Every button carries the tag of its word,
    // from which getWordByTag finds the word again.
    board->hint({"tease", 4});
    EXPECT_EQ(timelines("tease"), repeat("B_show", 5));
    for (CharNode* box : board->getBoxWord("tease")->getCharNodes()) {
        EXPECT_TRUE(box->getDictBtn()->isVisible());
        EXPECT_EQ(box->getDictBtn()->tag(), board->getWordTag("tease"));
    }
    EXPECT_TRUE(flightStarts.empty());
}

TEST_F(BoxTest, OnlyTheBonusWordSendsACashFlightFromItsFirstBox) {
    startBoard(
        std::make_shared<FixturePuzzle>(std::vector<std::string>{"tea", "eat", "tease"}, 0, 1));
    puzzle->setFound({"tea"});
    board->show("tea");
    EXPECT_TRUE(flightStarts.empty());
    EXPECT_EQ(timelines("tea"), repeat("B_show", 3));
    // The bonus word has its own show timeline, and the flight must start at the world position of
    // its first box, not at a position within the box node.
    board->show("tease");
    ASSERT_EQ(flightStarts.size(), 1u);
    const eg::Vec2 first = board->getBoxWord("tease")->getCharNodes()[0]->worldPosition();
    EXPECT_NEAR(flightStarts[0].x, first.x, 1e-3);
    EXPECT_NEAR(flightStarts[0].y, first.y, 1e-3);
    EXPECT_EQ(board->getBoxWord("tease")->getCharNodes()[0]->lastAnimation(), "BSS_show");
    // Completing it by hint flies too.
    board->hint({"tease", 4});
    EXPECT_EQ(flightStarts.size(), 2u);
}

// The tags follow the sorted words, not the order they were given in: "ate" is 0, "eat" 1 and
// "tea" 2. Words that are not found yet have their tags as well.
TEST_F(BoxTest, TagsNumberTheWordsInByteOrder) {
    startBoard(std::make_shared<FixturePuzzle>(std::vector<std::string>{"tea", "eat", "ate"}));
    puzzle->setFound({"tea"});
    board->show("tea");
    EXPECT_EQ(board->getWordTag("ate"), 0);
    EXPECT_EQ(board->getWordTag("eat"), 1);
    EXPECT_EQ(board->getWordByTag(2), "tea");
}

// The press on the middle box must light the boxes on both sides of it. The release opens one
// address, the dictionary setting followed by the word, and not one for each lit button.
TEST_F(BoxTest, PressingABoxLightsTheWholeWordAndAReleaseInsideOpensItsEntry) {
    ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
    bridgetest::UrlRecordingHost host;
    bridgetest::HostInstalled installed(&host);
    const std::vector<std::string>& opened = host.opened;
    startBoard(std::make_shared<FixturePuzzle>(std::vector<std::string>{"tea", "eat"}));
    puzzle->setFound({"eat"});
    board->show("eat");
    frames(1);
    const auto& boxes = board->getBoxWord("eat")->getCharNodes();
    eg::InputRouter& input = eg::Stage::instance().input();

    input.touchBegan(1, boxes[1]->worldPosition());
    EXPECT_TRUE(boxes[0]->getDictBtn()->isHighlighted());
    EXPECT_TRUE(boxes[2]->getDictBtn()->isHighlighted());
    input.touchEnded(1, boxes[1]->worldPosition());
    EXPECT_FALSE(boxes[0]->getDictBtn()->isHighlighted());
    EXPECT_EQ(opened, std::vector<std::string>{AppConfig::setting("dictionaryUrl") + "eat"});

    // The point (5, 5) lies outside the box area, which starts at (20, 500). A finger lifted there
    // opens nothing, so the count stays at 1, but the whole word must still lose its highlight.
    input.touchBegan(2, boxes[0]->worldPosition());
    input.touchMoved(2, {5, 5});
    input.touchEnded(2, {5, 5});
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(boxes[2]->getDictBtn()->isHighlighted());
}

// The dictionary setting and the recording host are in place as in the case before, so a page
// could be opened. That the host records none shows that the handler replaces the page. Of the two
// touches only the one released inside counts.
TEST_F(BoxTest, WithALookUpHandlerAReleaseHandsItTheWordInsteadOfTheWebPage) {
    ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
    bridgetest::UrlRecordingHost host;
    bridgetest::HostInstalled installed(&host);
    startBoard(std::make_shared<FixturePuzzle>(std::vector<std::string>{"tea", "eat"}));
    std::vector<std::string> looked;
    board->setLookUp([&looked](const std::string& word) { looked.push_back(word); });
    puzzle->setFound({"eat"});
    board->show("eat");
    frames(1);
    eg::InputRouter& input = eg::Stage::instance().input();
    const eg::Vec2 at = board->getBoxWord("eat")->getCharNodes()[1]->worldPosition();
    input.touchBegan(1, at);
    input.touchEnded(1, at);
    input.touchBegan(2, at);
    input.touchMoved(2, {5, 5});
    input.touchEnded(2, {5, 5});
    EXPECT_EQ(looked, std::vector<std::string>{"eat"});
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(BoxTest, AStartRebuildsTheBoardFromScratch) {
    startBoard(std::make_shared<FixturePuzzle>(std::vector<std::string>{"tea", "eat"}));
    board->start();
    // Two words of three letters make 6 boxes; a second start that kept the old ones would leave
    // 12.
    EXPECT_EQ(boxNode->children().size(), 6u);
}

using BoxDeathTest = BoxTest;

// EXPECT_DEATH runs its statement in a child process, so the board here stays usable for the next
// check. The texts are patterns matched against the error output and have to follow the board's
// messages to the letter. With a single word the only tag is 0, which makes 3 unknown.
TEST_F(BoxDeathTest, UnknownWordsAndTagsAndSendersStop) {
    startBoard(std::make_shared<FixturePuzzle>(std::vector<std::string>{"tea"}));
    puzzle->setFound({"tea"});
    board->show("tea");
    EXPECT_DEATH(board->getWordTag("eat"), "Error: Should find WordTag");
    EXPECT_DEATH(board->getWordByTag(3), "Error: Sould find WordByTag");
    auto* notAButton = eg::create<eg::Node>();
    EXPECT_DEATH(board->onDict(notAButton, eg::PushButton::TOUCH_DOWN),
                 "Error: Should be ControlButton");
}

}  // namespace
