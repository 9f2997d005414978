// The hub played with the keyboard alone, end to end with the real binary, headless: from the
// main screen Tab rings the Play button (the screenshot shows the ring's bright band around
// it, and none before), the ring walks on to the settings, Enter opens them, Shift+Tab rings
// "Display & Access" from the end, Enter opens it, Esc goes back twice; then the ring walks to
// the shop, on to its second pack, and Enter buys that pack, not the first one the shop
// selects for Enter alone. The scripts hold no tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/HubSession.h"
#include "view/common/FocusRing.h"

namespace {

// The main screen's Play button (540 x 960, y down): 320 x 110 around (270, 470).
constexpr int kPlayLeft = 110;
constexpr int kPlayTop = 415;
constexpr int kPlayRight = 430;
constexpr int kPlayBottom = 525;
// The shop's second pack pays this many coins.
constexpr int kSecondPackCash = 900;

struct Box {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < 0; }
};

class KeyboardOnlyPlayTest : public playtest::HubSession {
protected:
    // The box around every pixel of the ring's bright colour.
    static Box ringPixels(const std::string& png) {
        const std::string bytes = playtest::readAll(png);
        eg::Image image;
        EXPECT_TRUE(image.decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) << png;
        Box box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const std::uint8_t* p = image.pixel(x, y);
                const bool bright = std::abs(p[0] - FocusRing::BRIGHT.r) < 8 &&
                                    std::abs(p[1] - FocusRing::BRIGHT.g) < 8 &&
                                    std::abs(p[2] - FocusRing::BRIGHT.b) < 8;
                if (bright) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                           std::max(box.bottom, y)};
                }
            }
        }
        return box;
    }
};

TEST_F(KeyboardOnlyPlayTest, TheHubSettingsAndShopAnswerTheKeyboardAlone) {
    reachLevelTen();
    const int cashBefore = savedUser()["cash"].asInt();
    const std::string script = writeScript("keys.txt",
                                           "wait 1.5\n"
                                           "screenshot " +
                                               shot("plain") +
                                               "\n"
                                               "key TAB\nwait 0.1\n"
                                               "screenshot " +
                                               shot("ringed") +
                                               "\n"
                                               // Daily, Shop, Settings.
                                               "key TAB\nkey TAB\nkey TAB\nkey ENTER\nwait 1\n"
                                               // From the end: Done, Display & Access.
                                               "key SHIFT+TAB\nkey SHIFT+TAB\nkey ENTER\n"
                                               "wait 1\n"
                                               "key ESCAPE\nwait 1\nkey ESCAPE\nwait 1\n"
                                               // Play, Daily, Shop.
                                               "key TAB\nkey TAB\nkey TAB\nkey SPACE\n"
                                               "wait 1\n"
                                               // The close button, the first pack's
                                               // price, the second's.
                                               "key TAB\nkey TAB\nkey TAB\nkey ENTER\n"
                                               "store-idle 10\nwait 0.5\nquit\n");
    ASSERT_EQ(std::string(playtest::readAll(script)).find("tap"), std::string::npos);
    ASSERT_TRUE(play(540, script)) << output;

    const std::vector<std::string> stack = stackLines();
    const std::vector<std::string> want = {"Stack push:ccbs/main_layer.ccbi",
                                           "Stack push:ccbs/setting_layer.ccbi",
                                           "Stack push:ccbs/display_setting_layer.ccbi",
                                           "Stack pop:ccbs/display_setting_layer.ccbi",
                                           "Stack pop:ccbs/setting_layer.ccbi",
                                           "Stack push:ccbs/iap_shop_layer.ccbi"};
    ASSERT_GE(stack.size(), want.size()) << output;
    EXPECT_EQ(std::vector<std::string>(stack.begin(), stack.begin() + want.size()), want) << output;
    EXPECT_EQ(savedUser()["cash"].asInt(), cashBefore + kSecondPackCash)
        << "Enter bought the ringed pack";

    EXPECT_TRUE(ringPixels(shot("plain")).empty()) << "no ring before the first Tab";
    const Box ring = ringPixels(shot("ringed"));
    // The bright band lies this far outside the button's box.
    const int band =
        static_cast<int>(FocusRing::GAP + FocusRing::DARK_WIDTH + FocusRing::BRIGHT_WIDTH);
    EXPECT_NEAR(ring.left, kPlayLeft - band, 2);
    EXPECT_NEAR(ring.top, kPlayTop - band, 2);
    EXPECT_NEAR(ring.right, kPlayRight + band, 2);
    EXPECT_NEAR(ring.bottom, kPlayBottom + band, 2);
}

}  // namespace
