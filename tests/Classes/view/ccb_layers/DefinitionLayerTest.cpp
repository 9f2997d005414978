// The definition card over the puzzle: opened by a found word's dictionary press (or the
// browser page, as the player chooses) and by the "?" key for the word found last; Esc closes
// it, Left/Right step to the other found words. The offline table is read on the first card,
// not when the game starts.
#include "view/ccb_layers/DefinitionLayer.h"

#include <gtest/gtest.h>

#include "base/AppConfig.h"
#include "engine/input/InputRouter.h"
#include "store/DisplaySettingData.h"
#include "support/BridgeTestSupport.h"
#include "support/PuzzleScreenFixture.h"
#include "table/WordDefinitions.h"
#include "view/ccb_items/CharNode.h"
#include "view/game/Box.h"
#include "view/game/BoxWord.h"

namespace {

using puzzlescreentest::PuzzleScreenTest;

// topFile() gives this name while the card is the top dialog and "" when no dialog is open, so the
// tests compare against both.
constexpr const char* CARD = "ccbs/definition_layer.ccbi";

class DefinitionLayerTest : public PuzzleScreenTest {
protected:
    // The definition table is shared by the whole process, so it is unloaded before each test;
    // otherwise a table read by an earlier test would defeat the check that it is read only on the
    // first card.
    void SetUp() override {
        PuzzleScreenTest::SetUp();
        WordDefinitions::shared().unload();
        OrvHost::Install(&host);
    }
    void TearDown() override {
        // The host is a member of the fixture and dies with it, so it is uninstalled here before
        // anything could call it through a dangling pointer.
        OrvHost::Install(nullptr);
        WordDefinitions::shared().unload();
        PuzzleScreenTest::TearDown();
    }

    // Null when the top dialog is of another type. The helpers below dereference the result
    // unchecked, so a test makes sure that the card is on top before it uses them.
    static DefinitionLayer* card() {
        return dynamic_cast<DefinitionLayer*>(CCBDialogManager::GetTopDialog());
    }
    // A hidden label reads as "" just like an empty one, so comparing with "" checks that the
    // player sees no such text, whatever the label still holds.
    static std::string cardText(const char* member) {
        auto* label = dynamic_cast<eg::TextNode*>(card()->helper().GetVar(member));
        return label != nullptr && label->isVisible() ? label->text() : "";
    }
    static std::shared_ptr<DisplaySettingData> display() {
        return store()->getDisplaySettingData();
    }
    // Presses the first letter of the word's boxes. Both touches use the same point with no move
    // between them, so the input router sees a press and not a drag.
    static void pressBox(const std::string& word) {
        const eg::Vec2 at = layer()->getBox()->getBoxWord(word)->getCharNodes()[0]->worldPosition();
        eg::InputRouter& input = eg::Stage::instance().input();
        input.touchBegan(1, at);
        input.touchEnded(1, at);
    }

    // Collects the addresses that the game asks the platform to open; a test with several rounds
    // has to clear the list itself.
    bridgetest::UrlRecordingHost host;
};

TEST_F(DefinitionLayerTest, QuestionMarkShowsTheWordFoundLastAndEscClosesIt) {
    givePlayer(3, 40);
    runGame();
    type("?");  // nothing found yet: no card
    EXPECT_EQ(topFile(), "");
    EXPECT_FALSE(WordDefinitions::shared().isLoaded()) << "read at start-up";
    // The order matters: "den" is entered second, so it is the word that "?" must pick.
    enter("end");
    enter("den");
    type("?");
    ASSERT_EQ(topFile(), CARD);
    EXPECT_TRUE(WordDefinitions::shared().isLoaded());
    EXPECT_EQ(card()->word(), "den");
    EXPECT_EQ(cardText("m_pWord"), "den");
    // The expected text comes from the table itself, so a reworded definition does not break the
    // test.
    EXPECT_EQ(cardText("m_pSense0"), WordDefinitions::shared().find("den")->senses[0].text);
    EXPECT_EQ(cardText("m_pNone"), "");
    frames(3);
    press(eg::KEY_ESCAPE);
    frames(3);
    EXPECT_EQ(topFile(), "");
    // The card came from the offline table alone; no browser page was opened along the way.
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(DefinitionLayerTest, TheDictionaryPressFollowsTheSetting) {
    givePlayer(3, 40);
    // The two outcomes exclude each other: with the setting on, the card opens and no page does;
    // with it off, one page opens and no card.
    const struct {
        bool inGame;
        const char* top;
        std::size_t pages;
    } cases[] = {{true, CARD, 0}, {false, "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inGame);
        display()->setDictionaryInGame(c.inGame);
        // Both rounds share one host, so a page left from an earlier round would be counted in
        // this one.
        host.opened.clear();
        runGame();
        enter("end");
        frames(4);
        pressBox("end");
        EXPECT_EQ(topFile(), c.top);
        EXPECT_EQ(host.opened.size(), c.pages);
        CCBDialogManager::PopAndRemoveAllDialog();
    }
}

// Left and Right on the card step through the found words, wrapping at both ends; the card
// opened by "?" knows the puzzle's found words, the board's dictionary press too.
TEST_F(DefinitionLayerTest, LeftAndRightStepThroughTheFoundWords) {
    givePlayer(3, 40);
    display()->setDictionaryInGame(true);
    runGame();
    enter("end");
    enter("den");
    frames(4);
    // "?" opens on "den", found last, and the box press on "end". With two found words a step in
    // either direction lands on the other one, so one of the two keys has to wrap in each pair of
    // rows.
    const struct {
        const char* how;
        int key;
        const char* shown;
    } opened[] = {{"?", eg::KEY_RIGHT, "end"},
                  {"?", eg::KEY_LEFT, "end"},
                  {"box", eg::KEY_RIGHT, "den"},
                  {"box", eg::KEY_LEFT, "den"}};
    for (const auto& c : opened) {
        SCOPED_TRACE(std::string(c.how) + " " + std::to_string(c.key));
        if (std::string(c.how) == "?") {
            type("?");
        } else {
            pressBox("end");
        }
        ASSERT_EQ(topFile(), CARD);
        frames(3);
        press(c.key);
        EXPECT_EQ(card()->word(), c.shown);
        EXPECT_EQ(cardText("m_pWord"), c.shown);
        press(eg::KEY_ESCAPE);
        frames(3);
        // The next round needs the board free again, since its "?" or box press must reach the
        // puzzle and not a card still open.
        ASSERT_EQ(topFile(), "");
    }
}

TEST_F(DefinitionLayerTest, StepsGoBothWaysAndWrap) {
    givePlayer(3, 40);
    runGame();
    ASSERT_NE(ViewManager::GetInstance()->showDefinition("den"), nullptr);
    frames(3);
    // Replaces the found words with a list in known order, as no word has been entered here; the
    // steps follow this order.
    card()->setFoundWords({"end", "den", "need"});
    // From "den" at index 1, Right goes to "need" at 2 and then wraps to "end" at 0; Left wraps
    // back to "need" and walks down to "end". Up is no step key and leaves the word alone.
    const struct {
        int key;
        const char* shown;
    } steps[] = {{eg::KEY_RIGHT, "need"}, {eg::KEY_RIGHT, "end"}, {eg::KEY_LEFT, "need"},
                 {eg::KEY_LEFT, "den"},   {eg::KEY_LEFT, "end"},  {eg::KEY_UP, "end"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.shown);
        press(s.key);
        EXPECT_EQ(card()->word(), s.shown);
        EXPECT_EQ(cardText("m_pWord"), s.shown);
    }
    // Three lists that give no step: an empty one, one with just the shown word, and one that
    // lacks the shown word, so that there is no position to step from.
    const struct {
        std::vector<std::string> found;
    } unsteppable[] = {{{}}, {{"end"}}, {{"den", "need"}}};
    for (const auto& c : unsteppable) {
        SCOPED_TRACE(c.found.size());
        card()->show("end");
        card()->setFoundWords(c.found);
        card()->step(1);
        EXPECT_EQ(card()->word(), "end") << "no other found word to step to";
    }
}

// A word without an entry says so and still offers the web page, which the button opens.
TEST_F(DefinitionLayerTest, AWordWithoutAnEntrySaysSoAndTheButtonOpensTheWebPage) {
    givePlayer(3, 40);
    runGame();
    // "qzxv" stands for a word missing from the table and "need" for one that is in it; the notice
    // and the first sense are never shown together.
    const struct {
        const char* word;
        bool defined;
    } cases[] = {{"qzxv", false}, {"need", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        host.opened.clear();
        ASSERT_NE(ViewManager::GetInstance()->showDefinition(c.word), nullptr);
        frames(3);
        EXPECT_EQ(cardText("m_pNone"), c.defined ? "" : DefinitionLayer::NO_DEFINITION);
        EXPECT_EQ(cardText("m_pSense0").empty(), !c.defined);
        ASSERT_TRUE(card()->PressCallback("onWeb"));
        // The address is the configured prefix with the word appended, and one press opens exactly
        // one page.
        EXPECT_EQ(host.opened,
                  std::vector<std::string>{AppConfig::setting("dictionaryUrl") + c.word});
        EXPECT_EQ(topFile(), CARD) << "the card stays for the player to close";
        ASSERT_TRUE(card()->TriggerEscape());
        frames(3);
        EXPECT_EQ(topFile(), "");
    }
}

}  // namespace
