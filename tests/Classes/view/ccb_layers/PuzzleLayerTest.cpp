/*
 * Plays whole levels through the puzzle screen and checks what the player sees and what the game
 * records. A test gives the player a level and cash, starts the game, and then sends words, keys
 * or touches to the tray; verdicts come back as box timelines, strips, tips, sounds, events and
 * cash. Time moves in frames of an eighth of a second, so delays are checked by counting frames.
 * The player's state has to be set before the game runs, because the first frame opens the current
 * level from it. The last tests measure the layout in world coordinates.
 */
#include "view/ccb_layers/PuzzleLayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/GameEvent.h"
#include "base/QXClock.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/SliceImage.h"
#include "logic/ChapterLogic.h"
#include "logic/LogicManager.h"
#include "store/DCLastPuzzleDatas.h"
#include "store/DailyChallengeData.h"
#include "support/PuzzleScreenFixture.h"
#include "view/ccb_items/CharNode.h"
#include "view/ccb_items/HintNode.h"
#include "view/ccb_items/UserCashNode.h"
#include "view/ccb_layers/IAPShopLayer.h"
#include "view/common/CCBAnimNode.h"
#include "view/game/Box.h"
#include "view/game/BoxWord.h"
#include "view/game/Praise.h"

namespace {

using puzzlescreentest::PuzzleScreenTest;
using puzzletest::EventLog;

// Taken from the layer itself, so the frame counts below follow a change of the delay.
constexpr float FINISH_DELAY = PuzzleLayer::FINISH_DELAY;

// Adds short ways to reach the boxes, strips and letters of the layer that is currently running.
class PuzzleLayerTest : public PuzzleScreenTest {
protected:
    // The last timeline of every box of `word` on the board.
    static std::vector<std::string> boxes(const std::string& word) {
        std::vector<std::string> names;
        // The word has to be on the board, since the looked-up entry is used without a check.
        for (CharNode* box : layer()->getBox()->getBoxWord(word)->getCharNodes()) {
            names.push_back(box->lastAnimation());
        }
        return names;
    }
    // Yields null if the member is not a sliced image; the tests use the result directly, so the
    // name has to be that of a strip.
    static eg::SliceImage* strip(const char* member) {
        return dynamic_cast<eg::SliceImage*>(layer()->helper().GetVar(member));
    }
    // Finds the first free tile with this letter. Linked tiles are passed over, so a letter that
    // stands on the tray twice gives its other tile once the first is linked; null means that none
    // is free.
    static CharNode* trayLetter(char c) {
        for (CharNode* letter : layer()->getTray()->getLetters()) {
            if (letter->getChar() == c && !letter->isLinked()) {
                return letter;
            }
        }
        return nullptr;
    }
    static int cash() { return user()->getCash(); }
    static GameCtrl& ctrl() { return *GameRuntime::GetInstance()->getGameCtrl(); }
};

TEST_F(PuzzleLayerTest, TheFirstFrameOpensTheCurrentLevelWithItsBoardTrayAndCounters) {
    givePlayer(3, 40);
    // The log has to exist before the game runs, because both events are raised while the level
    // opens.
    EventLog events({GameEvent::GE_GAME_BEGIN, GameEvent::GE_LEVEL_START});
    runGame();
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(puzzle()->getLevel(), 3);
    EXPECT_EQ(text("m_pLevel"), "Level 3");
    EXPECT_EQ(text("m_pLevelShadow"), "Level 3");
    EXPECT_TRUE(shown("m_pLevelNode"));
    EXPECT_FALSE(shown("m_pDCLevelNode"));
    EXPECT_FALSE(shown("m_pDCProgress"));
    EXPECT_EQ(layer()->getBox()->getWords().size(), 3u);
    // The tray holds as many tiles as the puzzle's words need, repeated letters included as
    // calcUsedChars() lists them.
    EXPECT_EQ(layer()->getTray()->getLetters().size(), puzzle()->calcUsedChars().size());
    EXPECT_EQ(boxes("den"), (std::vector<std::string>(3, "B_empty")));
    EXPECT_EQ(boxes("need"), (std::vector<std::string>(4, "BSS_empty"))) << "the line bonus";
    EXPECT_EQ(layer()->getUserCashNode()->getShownCash(), 40);
    EXPECT_TRUE(ViewManager::GetInstance()->isGameShown());
    EXPECT_EQ(topFile(), "");
    EXPECT_EQ(events.count(GameEvent::GE_GAME_BEGIN), 1);
    EXPECT_EQ(events.count(GameEvent::GE_LEVEL_START), 1);
}

TEST_F(PuzzleLayerTest, TheJarShowsOnlyOnTheCurrentLevelFromTheExtraWordLevelOn) {
    const struct {
        int playerLevel;
        int played;
        // The jar needs two things: the played level is the player's own, and that level is at
        // least 3. Level 3 played by a player at 5 is a replay and shows none, and levels 1 and 2
        // come too early.
        bool jar;
    } cases[] = {{3, 3, true}, {5, 5, true}, {5, 3, false}, {2, 2, false}, {1, 1, false}};
    givePlayer(1, 40);
    runGame();
    for (const auto& c : cases) {
        givePlayer(c.playerLevel, 40);
        // Starts another level in the game that is already running, so each case also checks that
        // the jar left from the case before is shown or hidden anew.
        ctrl().startPuzzle(c.played);
        EXPECT_EQ(text("m_pLevel"), "Level " + std::to_string(c.played));
        EXPECT_EQ(shown("m_pExtraNode"), c.jar) << c.playerLevel << " " << c.played;
    }
}

TEST_F(PuzzleLayerTest, EveryVerdictShowsItsStripTipSoundAndPraise) {
    givePlayer(3, 40);
    runGame();
    const struct {
        const char* word;
        const char* strip;
        const char* sound;
        const char* tip;
        // The expected streak after the step. Found and extra words both add one, a repeat or a
        // single letter leaves it at 3, and a wrong word takes it back to 0.
        int streak;
    } steps[] = {
        {"den", "m_pDisplayBGSucc", "correct", "", 1},
        {"ned", "m_pDisplayBGExtra", "extra", "", 2},
        {"end", "m_pDisplayBGSucc", "excellent", "", 3},
        {"den", "m_pDisplayBGRepeat", nullptr, "You've found this word already!", 3},
        {"d", "m_pDisplayBGNormal", nullptr, "", 3},
        {"dn", "m_pDisplayBGFail", "wrong",
         "Please find the words which match the required word length!", 0},
    };
    for (const auto& step : steps) {
        // The message text would otherwise stay from an earlier step, and a step without a tip
        // would seem to have one.
        CCBDialogManager::GetTipLayer()->message()->setText("");
        // Calls are forgotten before each word, so a count of 1 belongs to this verdict alone.
        eg::Sound::recorder()->clearCalls();
        enter(step.word);
        SCOPED_TRACE(step.word);
        EXPECT_TRUE(strip(step.strip)->isVisible());
        // The width is read right after the verdict, while the strip still surrounds the word; the
        // same width must be 0 after the frames below.
        EXPECT_GT(strip(step.strip)->preferredSize().width, 0);
        EXPECT_EQ(tip(), step.tip);
        // A null sound leaves the sounds of that step unchecked.
        if (step.sound != nullptr) {
            EXPECT_EQ(played(step.sound), 1);
        }
        EXPECT_EQ(layer()->getPraise()->getStreak(), step.streak);
        EXPECT_TRUE(layer()->getTray()->getChain().empty());
        // Three frames make 0.375 s, the first whole frame beyond the 0.3 s.
        frames(3);  // the strip empties 0.3 s after the verdict
        EXPECT_EQ(strip(step.strip)->preferredSize().width, 0);
    }
    EXPECT_EQ(boxes("den"), (std::vector<std::string>(3, "B_show")));
    // The wrong word has already taken the streak back to 0, yet the praise from the third hit is
    // still the one showing.
    EXPECT_TRUE(layer()->getPraise()->getNode(Praise::GREAT)->isVisible());
    EXPECT_FALSE(layer()->getPraise()->getNode(Praise::GOOD)->isVisible());
}

// A tip stays up for two seconds; the next word's verdict takes a stale one away at once, so it
// never covers that word's praise, and a repeated or wrong word brings its own back.
TEST_F(PuzzleLayerTest, TheNextVerdictTakesAStaleTipAway) {
    givePlayer(3, 40);
    runGame();
    const TipLayer* tipLayer = CCBDialogManager::GetTipLayer();
    const struct {
        const char* word;
        // The expectation depends on the steps before it: "d" keeps a tip that the repeated "den"
        // has just brought up, so the order of the rows matters.
        bool tipShown;
    } steps[] = {
        {"den", false},                // found
        {"den", true},                 // already found: its tip
        {"ned", false},                // an extra word while that tip still shows
        {"den", true},  {"d", true},   // a single letter has no verdict of its own: the tip stays
        {"end", false},                // found
        {"den", true},  {"dn", true},  // wrong length: its own tip
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.word);
        enter(step.word);
        // One frame is an eighth of a second, far less than the two seconds of a tip, so a tip
        // that is gone was taken away by the verdict and did not run out.
        frames(1);
        EXPECT_EQ(tipLayer->isVisible(), step.tipShown);
    }
}

TEST_F(PuzzleLayerTest, TheLastWordHandsOverToTheLevelClearScreenOneAndAHalfSecondsLater) {
    givePlayer(1, 40);
    runGame();
    EventLog events({GameEvent::GE_LEVEL_FINISH, GameEvent::GE_GAME_END});
    // These three words fill the board of level 1.
    for (const char* word : {"tea", "eat", "tee"}) {
        enter(word);
    }
    EXPECT_TRUE(puzzle()->isClear());
    // The player moves up with the last word itself, before the level clear screen appears.
    EXPECT_EQ(user()->getLevel(), 2);
    // 1.5 s in frames of 0.125 s is 12, so 11 frames end at 1.375 s with no dialog yet, and the
    // single frame below reaches the delay.
    frames(static_cast<int>(FINISH_DELAY / FRAME) - 1);
    EXPECT_EQ(topFile(), "");
    frames(1);
    EXPECT_EQ(topFile(), "ccbs/level_clear_layer.ccbi");
    EXPECT_FALSE(ViewManager::GetInstance()->isGameShown());
    // One event of each kind over the whole hand-over: neither the delay nor the opening screen
    // may raise a second.
    EXPECT_EQ(events.count(GameEvent::GE_GAME_END), 1);
    EXPECT_EQ(events.count(GameEvent::GE_LEVEL_FINISH), 1);

    enter("tea");  // the end screen is open: the puzzle hears nothing
    EXPECT_TRUE(layer()->getTray()->getChain().empty());
    // Leaves the end screen and loads level 2 into the same layer, which is why the label and the
    // shown flag are checked again.
    ctrl().nextLevel();
    EXPECT_EQ(topFile(), "");
    EXPECT_EQ(puzzle()->getLevel(), 2);
    EXPECT_EQ(text("m_pLevel"), "Level 2");
    EXPECT_TRUE(ViewManager::GetInstance()->isGameShown());
}

TEST_F(PuzzleLayerTest, ASwipeAcrossTheTrayLettersSolvesAWord) {
    givePlayer(3, 40);
    runGame();
    eg::InputRouter& input = eg::Stage::instance().input();
    // All three positions are read while the tiles are free, because the lookup skips linked ones.
    const eg::Vec2 d = trayLetter('d')->worldPosition();
    const eg::Vec2 e = trayLetter('e')->worldPosition();
    const eg::Vec2 n = trayLetter('n')->worldPosition();
    input.touchBegan(0, d);
    // A point halfway between two letters, as a real finger passes through; the chain read after
    // the next move must still be exactly "de".
    input.touchMoved(0, (d + e) * 0.5f);
    input.touchMoved(0, e);
    EXPECT_EQ(layer()->getTray()->getChainWord(), "de");
    // The display above the tray holds one node per linked letter.
    EXPECT_EQ(layer()->helper().GetVar("m_pDisplayNode")->childCount(), 2u);
    input.touchMoved(0, n);
    // Lifting the finger submits the chain, so the word is judged without a further key.
    input.touchEnded(0, n);
    EXPECT_TRUE(puzzle()->isFound("den"));
    EXPECT_EQ(boxes("den"), (std::vector<std::string>(3, "B_show")));
}

TEST_F(PuzzleLayerTest, KeysLinkUnlinkSubmitShuffleAndHint) {
    givePlayer(3, 40);
    runGame();
    Tray* tray = layer()->getTray();
    type("dex");  // a letter the tray lacks links nothing
    EXPECT_EQ(tray->getChainWord(), "de");
    press(eg::KEY_BACKSPACE);
    EXPECT_EQ(tray->getChainWord(), "d");
    eg::Node* display = layer()->helper().GetVar("m_pDisplayNode");
    EXPECT_EQ(display->childCount(), 1u);
    // Takes away the last linked letter, so that Enter meets an empty chain.
    press(eg::KEY_BACKSPACE);
    press(eg::KEY_ENTER);  // nothing linked: nothing judged
    EXPECT_TRUE(puzzle()->getFoundWords().empty());

    press(eg::KEY_SPACE);
    EXPECT_TRUE(tray->isShuffling());
    EXPECT_EQ(played("shuffle"), 1);

    // Opened just before the hint, so the single entry expected below can come from nothing else.
    EventLog hints({GameEvent::GE_HINT});
    press(PuzzleLayer::HINT_KEY);
    // A hint costs 25: 40 - 25 leaves 15.
    EXPECT_EQ(cash(), 15);
    // One hint uncovers one letter, the first of the first unsolved word; the other two boxes stay
    // empty.
    EXPECT_EQ(boxes("den"), (std::vector<std::string>{"B_hint", "B_empty", "B_empty"}));
    EXPECT_EQ(played("hint"), 1);
    ASSERT_EQ(hints.entries.size(), 1u);
    EXPECT_EQ(hints.entries[0].strs, (std::vector<std::string>{"den"}));
    EXPECT_EQ(hints.entries[0].ints, (std::vector<std::int32_t>{0, 3}));
}

TEST_F(PuzzleLayerTest, AHintWithTooLittleCashChargesNothingAndOpensTheShop) {
    // 10 is less than the price of 25, so the hint has to be refused.
    givePlayer(3, 10);
    runGame();
    EventLog hints({GameEvent::GE_HINT});
    press(PuzzleLayer::HINT_KEY);
    EXPECT_EQ(cash(), 10);
    const auto* shop = dynamic_cast<IAPShopLayer*>(CCBDialogManager::GetTopDialog());
    ASSERT_NE(shop, nullptr) << "the shop opens";
    EXPECT_EQ(shop->getFileName(), "ccbs/iap_shop_layer.ccbi");
    // The shop is told why it opened, here because cash was missing.
    EXPECT_EQ(shop->getFrom(), IAPShopLayer::FROM_MISSING_CASH);
    EXPECT_EQ(boxes("den"), (std::vector<std::string>(3, "B_empty")));
    // The refused hint is still reported, exactly once, though the board and the cash stay as they
    // were.
    ASSERT_EQ(hints.entries.size(), 1u);
    EXPECT_EQ(hints.entries[0].strs, (std::vector<std::string>{""}));
}

TEST_F(PuzzleLayerTest, AHintOnASolvedPuzzleDoesNothing) {
    givePlayer(1, 40);
    runGame();
    for (const char* word : {"tea", "eat", "tee"}) {
        enter(word);
    }
    // The log and the cash are both taken after the puzzle is solved, so they show the effect of
    // the hint key alone.
    EventLog hints({GameEvent::GE_HINT});
    const int before = cash();
    press(PuzzleLayer::HINT_KEY);
    EXPECT_EQ(cash(), before);
    EXPECT_TRUE(hints.entries.empty());
}

TEST_F(PuzzleLayerTest, EscPausesAndTheNextEscClosesThePauseWithoutPausingAgain) {
    givePlayer(3, 40);
    runGame();
    // The first press opens the pause dialog; the same key later closes it, and must not be taken
    // by the puzzle underneath as a wish to pause again.
    press(eg::KEY_BACK);
    EXPECT_EQ(topFile(), "ccbs/pause_layer.ccbi");
    type("den");  // a dialog is open: the tray hears nothing
    press(eg::KEY_ENTER);
    EXPECT_TRUE(layer()->getTray()->getChain().empty());
    EXPECT_FALSE(puzzle()->isFound("den"));
    frames(3);  // the pause screen's appear timeline ends
    press(eg::KEY_BACK);
    // Frames run before the check so that a second pause opened by the same press would have time
    // to show.
    frames(3);
    EXPECT_EQ(topFile(), "");
    // The word typed in vain under the dialog now counts, which shows that the tray hears keys
    // again.
    enter("den");
    EXPECT_TRUE(puzzle()->isFound("den"));
}

TEST_F(PuzzleLayerTest, TouchesAreIgnoredWhileADialogIsOpen) {
    givePlayer(3, 40);
    runGame();
    ViewManager::GetInstance()->showPause();
    eg::InputRouter& input = eg::Stage::instance().input();
    // The letter keeps its place under the dialog, so the touch lands exactly on it and would link
    // it if the tray were listening.
    const eg::Vec2 d = trayLetter('d')->worldPosition();
    input.touchBegan(0, d);
    input.touchEnded(0, d);
    EXPECT_TRUE(layer()->getTray()->getChain().empty());
    EXPECT_EQ(layer()->helper().GetVar("m_pDisplayNode")->childCount(), 0u);
}

TEST_F(PuzzleLayerTest, TheHintButtonNudgesAfterTenIdleSecondsAndATouchPutsThatOff) {
    // Fixed before the game starts, so that the hint button takes its first interaction time from
    // the same clock the test moves.
    QXClock::setFixed(1'000'000);
    givePlayer(3, 40);
    runGame();
    HintNode* hint = layer()->getHintNode();
    EXPECT_EQ(dynamic_cast<eg::TextNode*>(hint->helper().GetVar("m_pHintCash"))->text(), "25");
    // Moves two clocks together. The idle time grows with QXClock, while the button looks at it
    // when frames run; moving just one of them would bring no nudge.
    const auto idleFor = [this](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            QXClock::advance(1);
            frames(8);  // one second of frames: the button looks once a second
        }
    };
    // Nine seconds stay under the limit of ten, and the single second after them reaches it.
    idleFor(9);
    EXPECT_NE(hint->lastAnimation(), "hint");
    idleFor(1);
    EXPECT_EQ(hint->lastAnimation(), "hint");
    // The nudge sets the interaction time to now. From here on the test watches this time and not
    // the animation, whose last name stays "hint" after the first nudge.
    EXPECT_EQ(hint->getLastInteractionTime(), QXClock::now()) << "playing restarts the count";
    // Half of the next wait passes before the touch, so a count that did not restart would run out
    // five seconds after it.
    idleFor(5);
    const eg::Vec2 anywhere{270, 700};
    eg::Stage::instance().input().touchBegan(0, anywhere);  // on the board: the idle time restarts
    eg::Stage::instance().input().touchEnded(0, anywhere);
    const int touchedAt = QXClock::now();
    EXPECT_EQ(hint->getLastInteractionTime(), touchedAt);
    // Fourteen seconds after the first nudge but nine after the touch: the unchanged time shows
    // that the touch is what counts.
    idleFor(9);
    EXPECT_EQ(hint->getLastInteractionTime(), touchedAt);
    idleFor(1);
    // The second nudge comes exactly ten seconds after the touch and is recorded as the new
    // interaction time.
    EXPECT_EQ(hint->getLastInteractionTime(), touchedAt + 10);
    // The clock is shared, so a fixed time left behind would reach the tests that follow.
    QXClock::clearFixed();
}

// A node's box in world points: lower-left and upper-right corners.
struct WorldBox {
    eg::Vec2 low, high;
};

// Carries two opposite corners of the content into world space. They are the lower-left and
// upper-right ones as long as the node is neither rotated nor mirrored.
WorldBox worldBox(const eg::Node* node) {
    const eg::Size size = node->contentSize();
    return {node->toWorld({0, 0}), node->toWorld({size.width, size.height})};
}

// Before a daily puzzle's first word the board's top holds the score bar and, under it, the
// explanation's tip; the rows of points stand under the tip. None of them covers another.
TEST_F(PuzzleLayerTest, ADailyExplanationsTipStandsBetweenTheScoreBarAndTheRows) {
    std::tm day{};
    // tm counts years from 1900, and the month left at 0 is January, so this is 1 January 2025.
    day.tm_year = 2025 - 1900;
    day.tm_mday = 1;  // the rotation's first day: words of 3 to 5 letters
    givePlayer(3, 40);
    runGame();
    // Clears the stored progress of the daily puzzle, because the tip is there just until the
    // first word is found.
    store()->getDailyChallengeData()->reset();
    store()->getDCLastPuzzleDatas()->reset();
    ctrl().startDCPuzzle(day);
    // One second of frames before positions are measured.
    frames(8);
    eg::Node* bar = layer()->helper().GetVar("m_pDCProgress");
    eg::Node* tip = layer()->helper().GetVar("m_pDCTip");
    eg::Node* board = layer()->helper().GetVar("m_pBoxNode");
    ASSERT_TRUE(bar->isVisible());
    ASSERT_TRUE(tip->isVisible());
    const WorldBox barBox = worldBox(bar);
    const WorldBox tipBox = worldBox(tip);
    // World y grows upwards, so the tip's upper edge may at most touch the bar's lower edge.
    EXPECT_LE(tipBox.high.y, barBox.low.y) << "the tip stands under the score bar";
    // An empty board would let the loop below pass without having compared a row.
    ASSERT_FALSE(board->children().empty());
    for (const eg::Node* row : board->children()) {
        // A row's squares reach at most half a square (36 points at full scale) above it.
        EXPECT_LE(row->worldPosition().y + 18, tipBox.low.y) << "a row under the tip";
    }
}

// The letters stand on the circle through the tray node's edges; each letter's round tile
// (its linked disc is as wide as the letter) stays on the plate's light face, which is
// 296/320 of the plate's radius (tools/art/svg/tray.svg).
TEST_F(PuzzleLayerTest, EveryTrayLetterStaysOnThePlatesFace) {
    givePlayer(3, 40);
    runGame();
    const eg::Node* trayNode = layer()->helper().GetVar("m_pTrayNode");
    ASSERT_NE(trayNode, nullptr);
    // The middle of the tray's content in world points, from which both the plate and the letters
    // are measured.
    const eg::Vec2 centre =
        trayNode->toWorld({trayNode->contentSize().width / 2, trayNode->contentSize().height / 2});
    const eg::Node* plate = nullptr;
    // The plate is found by its geometry: an image beside the tray node whose middle lies within
    // one point of the tray's on both axes. If several match, the last one is used.
    for (const eg::Node* sibling : trayNode->parent()->children()) {
        const WorldBox box = worldBox(sibling);
        if (dynamic_cast<const eg::ImageNode*>(sibling) != nullptr &&
            std::abs((box.low.x + box.high.x) / 2 - centre.x) < 1 &&
            std::abs((box.low.y + box.high.y) / 2 - centre.y) < 1) {
            plate = sibling;
        }
    }
    ASSERT_NE(plate, nullptr) << "a plate centred under the tray";
    // Half the plate's width is its radius, and 296/320 of it is the light face: a plate 320 wide
    // has a radius of 160 and a face of 148. The product is built up in float, so the ratio is not
    // cut down to 0.
    const float face = (worldBox(plate).high.x - worldBox(plate).low.x) / 2 * 296 / 320;
    ASSERT_FALSE(layer()->getTray()->getLetters().empty());
    for (const CharNode* letter : layer()->getTray()->getLetters()) {
        const eg::Vec2 at = letter->worldPosition();
        const float tile = letter->contentSize().width * letter->scale();
        // The outermost point of a tile lies half a tile beyond its centre. On a face of 148, a
        // letter 100 from the middle with a tile of 80 reaches 140 and fits; a tile of 100 would
        // reach 150 and fail.
        EXPECT_LE(std::hypot(at.x - centre.x, at.y - centre.y) + tile / 2, face)
            << "letter " << letter->getChar();
    }
}

}  // namespace
