// The letter tray: linking under the finger and by keyboard, taking letters back, the line's
// rule, releasing by verdict and shuffling.
#include "view/game/Tray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Rng.h"
#include "engine/input/KeyCode.h"
#include "support/BoardFixture.h"
#include "view/ccb_items/CharNode.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/ReducedMotion.h"
#include "view/game/TextureLine.h"

namespace {

constexpr int FAIL = 1;
constexpr int SUCC = 2;
constexpr int REPEAT = 3;
constexpr int EXTRA = 4;

class TrayTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        trayNode = area({300, 300}, {120, 100});
        tray = Tray::create(trayNode);
        tray->setEffectPlayer([this](const char* name) { sounds.push_back(name); });
        srand48(7);
        eg::Rng::shared().seed(7);
        tray->start({'a', 'b', 'c', 'd', 'e'});
        frames(1);
    }

    CharNode* letter(char c) const {
        for (CharNode* node : tray->getLetters()) {
            if (node->getChar() == c) {
                return node;
            }
        }
        return nullptr;
    }
    eg::Vec2 at(char c) const { return letter(c)->worldPosition(); }
    static std::string last(const CharNode* node) { return node->lastAnimation(); }

    eg::Node* trayNode = nullptr;
    std::shared_ptr<Tray> tray;
    std::vector<std::string> sounds;
};

TEST_F(TrayTest, StartPlacesTheLettersOnTheCircleInAShuffledOrder) {
    const auto& letters = tray->getLetters();
    ASSERT_EQ(letters.size(), 5u);
    std::string order;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const double angle = (90 + 72.0 * static_cast<double>(i)) * M_PI / 180;
        EXPECT_NEAR(letters[i]->position().x, 150 + 150 * std::cos(angle), 1e-3);
        EXPECT_NEAR(letters[i]->position().y, 150 + 150 * std::sin(angle), 1e-3);
        EXPECT_NEAR(letters[i]->scale() * letters[i]->contentSize().width, 100, 1e-3);
        EXPECT_LE(std::abs(letters[i]->rotation()), Tray::ROTATE_ADJUST);
        EXPECT_EQ(last(letters[i]), "T_show");
        EXPECT_EQ(letters[i]->getKind(), CharNode::KIND_TRAY);
        order += letters[i]->getChar();
    }
    std::string sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "abcde");
    // The shuffle is the tray's own, driven by the launch-seeded generator.
    std::vector<char> expected{'a', 'b', 'c', 'd', 'e'};
    srand48(7);
    Tray::shuffleOrder(expected);
    EXPECT_EQ(order, std::string(expected.begin(), expected.end()));
}

TEST_F(TrayTest, DraggingLinksLettersAndGoingBackOneStepTakesTheLastBack) {
    EXPECT_TRUE(tray->checkTouch(at('a')));
    EXPECT_FALSE(tray->checkTouch(at('a')));  // still on the same letter
    EXPECT_TRUE(tray->checkTouch(at('b')));
    EXPECT_TRUE(tray->checkTouch(at('c')));
    EXPECT_EQ(tray->getChainWord(), "abc");
    EXPECT_TRUE(letter('c')->isLinked());
    EXPECT_EQ(last(letter('c')), "T_link");
    // Back onto b: c leaves the chain.
    EXPECT_TRUE(tray->checkTouch(at('b')));
    EXPECT_EQ(tray->getChainWord(), "ab");
    EXPECT_FALSE(letter('c')->isLinked());
    EXPECT_EQ(sounds, (std::vector<std::string>{"link", "link", "link"}));
}

TEST_F(TrayTest, SkippingBackOverALetterChangesNothingAndIsSilent) {
    tray->checkTouch(at('a'));
    tray->checkTouch(at('b'));
    tray->checkTouch(at('c'));
    sounds.clear();
    EXPECT_FALSE(tray->checkTouch(at('a')));  // a is in the chain but not second-to-last
    EXPECT_FALSE(tray->checkTouch(at('c')));  // the last letter itself
    EXPECT_EQ(tray->getChainWord(), "abc");
    EXPECT_TRUE(sounds.empty());
}

TEST_F(TrayTest, TouchesOutsideTheTouchAreaLinkNothing) {
    const eg::Vec2 centre = trayNode->toWorld({150, 150});
    EXPECT_FALSE(tray->checkTouch(centre));
    EXPECT_TRUE(tray->getChain().empty());
    // Just inside the 80-point touch area of the 100-point tile (scale 1 here).
    CharNode* a = letter('a');
    const float half = 40 * a->scale();
    a->setRotation(0);
    EXPECT_FALSE(tray->checkTouch(a->worldPosition() + eg::Vec2{half + 0.5f, 0}));
    EXPECT_TRUE(tray->checkTouch(a->worldPosition() + eg::Vec2{half - 0.5f, 0}));
}

// One letter, 100 points wide: the finger must leave it by more than 55 points before the
// line reaches out to it, and the line draws once the stretch passes one 22-point piece.
TEST_F(TrayTest, TheLineReachesTheFingerOnlyOnceItHasLeftTheLetter) {
    tray->checkTouch(at('a'));
    EXPECT_TRUE(tray->getLine()->vertices().empty());
    const eg::Vec2 a = at('a');
    tray->updateLine(a + eg::Vec2{0, -54});
    EXPECT_TRUE(tray->getLine()->vertices().empty());
    tray->updateLine(a + eg::Vec2{0, -56});
    EXPECT_EQ(tray->getLine()->vertices().size(), 8u);  // 56 / 22 → two pieces
    tray->checkTouch(at('b'));
    tray->updateLine(at('b'));
    EXPECT_FALSE(tray->getLine()->vertices().empty());  // a to b
    EXPECT_EQ(trayNode->children().size(), 6u);
    EXPECT_LT(tray->getLine()->localZOrder(), letter('a')->localZOrder())
        << "the line runs under the letters";
}

TEST_F(TrayTest, ReleasingPlaysTheVerdictOnEveryChainLetter) {
    struct Case {
        int verdict;
        const char* timeline;
    };
    for (const Case& c : {Case{FAIL, "T_wrong"}, Case{SUCC, "T_right"}, Case{EXTRA, "T_right"},
                          Case{REPEAT, "T_unlink"}, Case{0, "T_unlink"}}) {
        tray->checkTouch(at('d'));
        tray->checkTouch(at('e'));
        tray->disLinkWord(c.verdict);
        EXPECT_EQ(last(letter('d')), c.timeline) << c.verdict;
        EXPECT_EQ(last(letter('e')), c.timeline) << c.verdict;
        EXPECT_FALSE(letter('d')->isLinked());
        EXPECT_TRUE(tray->getChain().empty());
        EXPECT_TRUE(tray->getLine()->vertices().empty());
        EXPECT_EQ(last(letter('a')), "T_show");  // letters outside the chain are left alone
    }
}

TEST_F(TrayTest, ShufflingTwiceWithinASecondMovesTheLettersOnce) {
    std::vector<eg::Vec2> before;
    for (CharNode* node : tray->getLetters()) {
        before.push_back(node->position());
    }
    tray->shuffle();
    EXPECT_TRUE(tray->isShuffling());
    frames(10);
    tray->shuffle();  // ignored: the first one still runs
    frames(21);
    EXPECT_FALSE(tray->isShuffling());
    std::vector<eg::Vec2> after;
    for (CharNode* node : tray->getLetters()) {
        after.push_back(node->position());
        EXPECT_EQ(node->runningActions(), 0u);
        EXPECT_LE(std::abs(node->rotation()), Tray::ROTATE_ADJUST + 1e-3);
    }
    // The letters took each other's places: the same set of places, every one landed.
    for (const eg::Vec2& place : after) {
        EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                                [&](eg::Vec2 p) { return p.distance(place) < 1e-3f; }));
    }
    // A shuffle after the timer has fired runs again.
    tray->shuffle();
    EXPECT_TRUE(tray->isShuffling());
    EXPECT_GT(tray->getLetters()[0]->runningActions(), 0u);
}

// With full motion the letters fly across the tray; with reduced motion each one only fades out
// and back in, and is never seen anywhere but at its old or its new place.
TEST_F(TrayTest, AShuffleFliesTheLettersOrWithReducedMotionSwapsThemInPlace) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        ReducedMotion::setOn(reduced);
        frames(31);  // the previous case's shuffle has ended
        std::vector<eg::Vec2> places;
        for (CharNode* node : tray->getLetters()) {
            places.push_back(node->position());
        }
        const auto atAPlace = [&](eg::Vec2 p) {
            return std::any_of(places.begin(), places.end(),
                               [&](eg::Vec2 place) { return place.distance(p) < 1e-3f; });
        };
        tray->shuffle();
        bool between = false;
        bool faded = false;
        for (int frame = 0; frame < 31; ++frame) {
            frames(1);
            for (CharNode* node : tray->getLetters()) {
                between = between || !atAPlace(node->position());
                faded = faded || node->opacity() < 255;
            }
        }
        EXPECT_EQ(between, !reduced);
        EXPECT_EQ(faded, reduced);
        for (CharNode* node : tray->getLetters()) {
            EXPECT_TRUE(atAPlace(node->position()));
            EXPECT_EQ(node->opacity(), 255);
            EXPECT_EQ(node->runningActions(), 0u);
        }
    }
    ReducedMotion::setOn(false);
}

TEST_F(TrayTest, TypedLettersLinkFreeLettersBackspaceTakesBackEnterReleases) {
    EXPECT_EQ(tray->keyPressed(eg::KEY_ENTER), Tray::KEY_IGNORED);
    EXPECT_EQ(tray->keyPressed('C'), Tray::KEY_CHAIN_CHANGED);
    EXPECT_EQ(tray->keyPressed('A'), Tray::KEY_CHAIN_CHANGED);
    EXPECT_EQ(tray->keyPressed('A'), Tray::KEY_IGNORED);  // the only a is linked already
    EXPECT_EQ(tray->keyPressed('Z'), Tray::KEY_IGNORED);  // not on the tray
    EXPECT_EQ(tray->keyPressed('1'), Tray::KEY_IGNORED);
    EXPECT_EQ(tray->getChainWord(), "ca");
    EXPECT_FALSE(tray->getLine()->vertices().empty());
    EXPECT_EQ(tray->keyPressed(eg::KEY_BACKSPACE), Tray::KEY_CHAIN_CHANGED);
    EXPECT_EQ(tray->getChainWord(), "c");
    EXPECT_FALSE(letter('a')->isLinked());
    EXPECT_TRUE(tray->getLine()->vertices().empty());
    EXPECT_EQ(tray->keyPressed(eg::KEY_ENTER), Tray::KEY_RELEASE);
    EXPECT_EQ(tray->keyPressed(eg::KEY_BACKSPACE), Tray::KEY_CHAIN_CHANGED);
    EXPECT_EQ(tray->keyPressed(eg::KEY_BACKSPACE), Tray::KEY_IGNORED);
}

TEST_F(TrayTest, RepeatedLettersAreTypedInTrayOrder) {
    tray->start({'e', 'e', 't'});
    const auto& letters = tray->getLetters();
    std::vector<CharNode*> es;
    for (CharNode* node : letters) {
        if (node->getChar() == 'e') {
            es.push_back(node);
        }
    }
    ASSERT_EQ(es.size(), 2u);
    tray->keyPressed('E');
    tray->keyPressed('E');
    ASSERT_EQ(tray->getChain().size(), 2u);
    EXPECT_EQ(tray->getChain()[0], es[0]);
    EXPECT_EQ(tray->getChain()[1], es[1]);
}

TEST_F(TrayTest, ANewPuzzleStartsWithAnEmptyChainAndFreshLetters) {
    tray->checkTouch(at('a'));
    tray->shuffle();
    tray->start({'x', 'y', 'z', 'w', 'v', 'u'});
    EXPECT_TRUE(tray->getChain().empty());
    EXPECT_FALSE(tray->isShuffling());
    ASSERT_EQ(tray->getLetters().size(), 6u);
    for (CharNode* node : tray->getLetters()) {
        EXPECT_FALSE(node->isLinked());
        EXPECT_NEAR(node->scale() * node->contentSize().width, 300 / 3.5, 1e-3);
    }
    EXPECT_EQ(trayNode->children().size(), 7u);  // six letters and the line
}

}  // namespace
