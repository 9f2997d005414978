// The letter keys that reach every button of the pause menu, the settings and the display
// settings from the keyboard, pressed in turn from a puzzle.
#include <gtest/gtest.h>

#include "engine/nodes/TextNode.h"
#include "store/DisplaySettingData.h"
#include "store/SettingData.h"
#include "support/PuzzleScreenFixture.h"
#include "view/ccb_items/CharNode.h"
#include "view/common/ReducedMotion.h"

namespace {

using puzzlescreentest::PuzzleScreenTest;

// Every test here leaves the fixture through this TearDown, because the keys change static display
// state as well as stored settings.
class SettingsKeysTest : public PuzzleScreenTest {
protected:
    void TearDown() override {
        // Text scale, high contrast and reduced motion are static and outlive the fixture; left as
        // they are, later tests in the same process would run with 125 % text.
        eg::TextNode::setTextScale(1.0f);
        CharNode::setHighContrast(false);
        ReducedMotion::setOn(false);
        PuzzleScreenTest::TearDown();
    }
    // Presses `code` once the top dialog's appear timeline is over.
    void key(int code) {
        frames(3);
        press(code);
        // Lets the dialog change caused by the key play out before the caller reads the top file.
        frames(3);
    }
};

TEST_F(SettingsKeysTest, LettersOpenTheSettingsAndChangeEveryRow) {
    givePlayer(3, 40);
    runGame();
    const auto display = store()->getDisplaySettingData();
    const auto settings = store()->getSettingData();
    // The analytics key is checked as a flip of this starting value; the other rows are checked
    // against fixed values.
    const bool analytics = settings->isAnalytics();
    // Each row builds on the ones before. Escape from the guide leaves no file on top, not the
    // pause menu, so a second Escape reopens the menu before S. K opens the help from both
    // settings screens, and Escape returns to the one it came from.
    const struct {
        int code;
        const char* top;
    } steps[] = {
        {eg::KEY_ESCAPE, "ccbs/pause_layer.ccbi"},
        {'H', "ccbs/guide_layer.ccbi"},
        {eg::KEY_ESCAPE, ""},
        {eg::KEY_ESCAPE, "ccbs/pause_layer.ccbi"},
        {'S', "ccbs/setting_layer.ccbi"},
        {'M', "ccbs/setting_layer.ccbi"},
        {'Y', "ccbs/setting_layer.ccbi"},
        {'K', "ccbs/keys_help_layer.ccbi"},
        {eg::KEY_ESCAPE, "ccbs/setting_layer.ccbi"},
        {'A', "ccbs/display_setting_layer.ccbi"},
        {'D', "ccbs/display_setting_layer.ccbi"},
        {'C', "ccbs/display_setting_layer.ccbi"},
        {'T', "ccbs/display_setting_layer.ccbi"},
        {'R', "ccbs/display_setting_layer.ccbi"},
        {'K', "ccbs/keys_help_layer.ccbi"},
        {eg::KEY_ESCAPE, "ccbs/display_setting_layer.ccbi"},
        {eg::KEY_ESCAPE, "ccbs/setting_layer.ccbi"},
        {eg::KEY_ESCAPE, ""},
    };
    for (const auto& step : steps) {
        key(step.code);
        EXPECT_EQ(topFile(), step.top) << "after key " << step.code;
    }
    EXPECT_FALSE(settings->isMusic());
    EXPECT_NE(settings->isAnalytics(), analytics);
    EXPECT_FALSE(display->isDictionaryInGame());
    EXPECT_TRUE(display->isHighContrast());
    // A single T press ends at 125, which the text nodes hold as the factor 1.25.
    EXPECT_EQ(display->getTextScale(), 125);
    EXPECT_TRUE(display->isReducedMotion());
    // Applied at once.
    EXPECT_TRUE(CharNode::isHighContrast());
    EXPECT_FLOAT_EQ(eg::TextNode::textScale(), 1.25f);
    EXPECT_TRUE(ReducedMotion::isOn());
}

}  // namespace
