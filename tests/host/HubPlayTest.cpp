// The hub screens played end to end with the real binary: a player who has played up to
// level 10 (by a script typing levels 1 to 9) starts on the main screen; Enter plays the
// current level; the pause menu's Home leads back to the main screen and its Levels to the
// level list on the current chapter; a locked level does nothing; the previous-chapter button,
// the chapter menu (scrolled with the mouse wheel and by dragging) and a tap on a reached
// level start an earlier level, whose replay pays nothing. Screenshots taken on the way are
// checked at known pixels, at the 540-point and at the 720-point design width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HubSession.h"

namespace {

using playtest::HubSession;
using playtest::kCream;
using playtest::kGold;
using playtest::kGreen;
using playtest::kGrey;
using playtest::kTeal;
using playtest::Rgb;

class HubPlayTest : public HubSession {};

// Design points of the level list at 540 x 960 (y from the top): the grid's cells sit at
// 16 % + 17 % per column, 330 + 112 per row; the chapter menu's first row at 231.
constexpr int kRow1 = 330;
int column(int index, int width) {
    return (16 + 17 * index) * width / 100;
}

TEST_F(HubPlayTest, FromTheMainScreenToTheLevelListAndAReplay) {
    ASSERT_NO_FATAL_FAILURE(reachLevelTen());
    const int cashBefore = savedUser()["cash"].asInt();
    const std::string script = writeScript("hub.txt", R"(wait 1
screenshot )" + shot("main") + R"(
key ENTER
wait 1
key ESCAPE
wait 0.6
# Home
tap 270 299
wait 1
screenshot )" + shot("main_again") + R"(
key ENTER
wait 1
key ESCAPE
wait 0.6
# Levels
tap 270 389
wait 1
screenshot )" + shot("list") + R"(
# level 12, locked
tap 86 518
wait 0.6
# the previous chapter
tap 65 760
wait 0.5
screenshot )" + shot("list_previous") + R"(
# the chapter menu: first row at the top, then the wheel and a drag move it up a row each
tap 480 910
wait 0.5
screenshot )" + shot("menu_top") + R"(
wheel 270 500 -2
wait 0.2
screenshot )" + shot("menu_wheel") + R"(
down 270 300
move 270 320
wait 0.1
move 270 350
wait 0.1
move 270 376
wait 0.3
up 270 376
wait 0.5
screenshot )" + shot("menu_drag") + R"(
wheel 270 500 6
wait 0.2
# chapter 2, then level 8 in it
tap 270 653
wait 0.5
tap 178 630
wait 1
text two
key ENTER
text won
key ENTER
text town
key ENTER
wait 2.5
screenshot )" + shot("replay_clear") + R"(
quit
)");
    ASSERT_TRUE(play(540, script)) << output;
    const std::vector<std::string> expected = {
        "Stack push:ccbs/main_layer.ccbi",       "Stack pop:ccbs/main_layer.ccbi",
        "Stack push:ccbs/pause_layer.ccbi",      "Stack pop:ccbs/pause_layer.ccbi",
        "Stack push:ccbs/main_layer.ccbi",       "Stack pop:ccbs/main_layer.ccbi",
        "Stack push:ccbs/pause_layer.ccbi",      "Stack pop:ccbs/pause_layer.ccbi",
        "Stack push:ccbs/level_list_layer.ccbi", "Stack pop:ccbs/level_list_layer.ccbi",
        "Stack push:ccbs/level_clear_layer.ccbi"};
    EXPECT_EQ(stackLines(), expected) << output;

    // The main screen: the gold logo ribbon, the green Play button, the locked-looking daily
    // button is gone (the challenge is open: orange face), the teal shop button.
    expectColour(shot("main"), 85, 200, kGold, "logo ribbon");
    expectColour(shot("main"), 390, 490, kGreen, "Play button");
    expectColour(shot("main"), 364, 690, kTeal, "shop button");
    expectColour(shot("main_again"), 390, 490, kGreen, "Play button after Home");
    // The level list on chapter 2 (levels 7-16): 7 cleared, 10 current, 12 locked.
    expectColour(shot("list"), column(0, 540) - 20, kRow1 + 25, kCream, "cleared level 7");
    expectColour(shot("list"), column(3, 540) - 20, kRow1 + 25, kGold, "current level 10");
    expectColour(shot("list"), column(0, 540) - 20, kRow1 + 112 + 25, kGrey, "locked level 12");
    // Chapter 1 (levels 1-6) after the previous-chapter button: all cleared.
    expectColour(shot("list_previous"), column(3, 540) - 20, kRow1 + 25, kCream, "cleared level 4");
    // The chapter menu's first row: chapter 1 (cleared), after the wheel chapter 2 (in
    // progress), after the drag chapter 3 (locked).
    expectColour(shot("menu_top"), 330, 231, kCream, "chapter 1 row");
    expectColour(shot("menu_wheel"), 330, 231, kGold, "chapter 2 row after the wheel");
    expectColour(shot("menu_drag"), 330, 231, kGrey, "chapter 3 row after the drag");

    const Json::Value user = savedUser();
    EXPECT_EQ(user["level"].asInt(), 10) << "a replay unlocks nothing";
    EXPECT_EQ(user["cash"].asInt(), cashBefore) << "a replay pays nothing";
}

TEST_F(HubPlayTest, TheHubScreensFillAWideDesignWidth) {
    ASSERT_NO_FATAL_FAILURE(reachLevelTen());
    const std::string script = writeScript("wide.txt", R"(wait 1
screenshot )" + shot("main_wide") + R"(
key ENTER
wait 1
key ESCAPE
wait 0.6
tap 360 389
wait 1
screenshot )" + shot("list_wide") + R"(
quit
)");
    ASSERT_TRUE(play(720, script)) << output;
    expectColour(shot("main_wide"), 85 + 90, 200, kGold, "logo ribbon, centred");
    expectColour(shot("main_wide"), 360 + 120, 490, kGreen, "Play button, centred");
    expectColour(shot("main_wide"), 72 * 720 / 100 - 25, 690, kTeal, "shop button at 72 %");
    expectColour(shot("list_wide"), column(0, 720) - 20, kRow1 + 25, kCream, "cleared level 7");
    expectColour(shot("list_wide"), column(3, 720) - 20, kRow1 + 25, kGold, "current level 10");
    expectColour(shot("list_wide"), column(4, 720) - 20, kRow1 + 25, kGrey, "locked level 11");
}

}  // namespace
