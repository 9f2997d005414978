// The screens around the puzzle drawn in a real OpenGL context and read back. Each shot is
// also written next to the test binary (screens-<name>.png) for a look by eye.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scenefile/TimelineSet.h"
#include "logic/DailyBonusLogic.h"
#include "logic/GuideLogic.h"
#include "logic/LogicManager.h"
#include "logic/VersionUpdateLogic.h"
#include "support/ScreenFixture.h"
#include "support/VirtualDisplay.h"
#include "view/common/QXConfirmLayer.h"

namespace {

using Rgba = std::array<int, 4>;
using screentest::ScreenTest;

// Adds a window, a GL backend and a renderer to the screen fixture. A test opens a screen, `shoot`
// lets it settle, draws it and reads it back, and `at` looks up single pixels by world point.
class ScreensScreenshotTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto& display = wordloom::testing::VirtualDisplay::shared();
        // The order matters: the window needs a running display, and the backend needs the context
        // the window opens. A failed assertion ends the set-up and the test body is not run,
        // though `TearDown` still is.
        ASSERT_TRUE(display.running()) << display.error();
        ASSERT_TRUE(window_.open({}));
        ASSERT_TRUE(backend_.init());
        renderer_ = std::make_unique<eg::SceneRenderer>(backend_);
    }
    void TearDown() override {
        // The renderer was built on `backend_`, so it goes first. After a failed set-up the
        // pointer is null and the reset does nothing.
        renderer_.reset();
        ScreenTest::TearDown();
    }

    // Lets the screen settle, draws it at one pixel per design point, writes the PNG and returns
    // the pixels. A test that must catch something in motion cannot use it, because the wait moves
    // the scene on.
    eg::Image shoot(const std::string& name) {
        frames(8);  // the appear timeline and the shade's fade have ended
        renderer_->render(*scene, eg::Viewport(540, 960, 540, 960));
        eg::Image shot;
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // only recorded here.
        EXPECT_TRUE(backend_.readPixels(shot));
        shot.writePng(WORDLOOM_BIN_DIR "/screens-" + name + ".png");
        return shot;
    }
    // World points count y upwards and image rows count downwards, so y is flipped: in a 960-high
    // shot, y = 12 reads row 947. Fractions are cut off, and the point has to lie inside the
    // picture.
    static Rgba at(const eg::Image& shot, eg::Vec2 p) {
        const std::uint8_t* px =
            shot.pixel(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
        return {px[0], px[1], px[2], px[3]};
    }
    // The middle of a named node of the top dialog, in world points.
    static eg::Vec2 middleOf(const char* name) {
        eg::Node* node = find(CCBDialogManager::GetTopDialog(), name);
        EXPECT_NE(node, nullptr) << name;
        const eg::Size size = node->contentSize();
        return node->toWorld({size.width / 2, size.height / 2});
    }

    // Members are destroyed in reverse order, so the window that holds the context goes after the
    // backend and renderer declared below it.
    eg::GlWindow window_;
    eg::GlBackend backend_;
    std::unique_ptr<eg::SceneRenderer> renderer_;
};

TEST_F(ScreensScreenshotTest, TheLevelClearScreenShowsItsBadgeHeadlineAndGreenButtonOnTheBackdrop) {
    playLevel(2, 3, 0);
    ViewManager::GetInstance()->showLevelClear();
    const eg::Image shot = shoot("level_clear");
    // The backdrop's dark blue in a corner, away from the rays.
    const Rgba corner = at(shot, {12, 12});
    EXPECT_LT(corner[0], 40);
    EXPECT_LT(corner[1], 50);
    EXPECT_GT(corner[2], corner[0] + 15);
    // The badge's gold star over the rays (the badge stands 170 points above the middle).
    const Rgba star = at(shot, {270, 480 + 170 + 45});
    EXPECT_GT(star[0], 230);
    EXPECT_GT(star[1], 180);
    EXPECT_LT(star[2], 140);
    // The confirm button's green, beside its caption.
    const eg::Vec2 button = middleOf("confirm");
    EXPECT_NEAR(button.x, 270, 1);
    // Left of and below the middle, so that the sample meets the button's face and not a letter of
    // its caption.
    const Rgba green = at(shot, button + eg::Vec2{-140, -20});
    EXPECT_NEAR(green[0], 0x4c, 6);
    EXPECT_NEAR(green[1], 0xb3, 6);
    EXPECT_NEAR(green[2], 0x5a, 6);
    // The headline's white letters: some pixels of its line are near white.
    int white = 0;
    // Counts over a row of 340 pixels, so the check does not depend on where exactly each letter
    // falls.
    for (int x = 100; x < 440; ++x) {
        const Rgba p = at(shot, {static_cast<float>(x), 480 + 10});
        white += p[0] > 235 && p[1] > 235 && p[2] > 235 ? 1 : 0;
    }
    EXPECT_GT(white, 40);
}

// Draws the frame by hand, because the eight frames `shoot` waits would carry the coin further
// along its flight.
TEST_F(ScreensScreenshotTest, TheChapterRewardsCoinIsDrawnOnItsWayToTheCashCounter) {
    playLevel(6, 6, 0);  // a first clear of chapter 1
    CCBDialog* screen = ViewManager::GetInstance()->showChapterClear();
    eg::Node* counter = find(screen, "cash_counter");
    ASSERT_NE(counter, nullptr);
    // Taken before the flight starts; a higher count later shows that the coin was added under the
    // counter.
    const std::size_t resting = counter->childCount();
    frames(7);  // the coin left at 0.5 s and is under way
    ASSERT_GT(counter->childCount(), resting);
    eg::Node* coin = nullptr;
    // The coin has no name to look up, so it is told from the counter's other children by the
    // timeline set attached to it.
    for (eg::Node* child : counter->children()) {
        if (eg::TimelineSet::of(child) != nullptr) {
            coin = child;
        }
    }
    ASSERT_NE(coin, nullptr) << "the flying coin";
    renderer_->render(*scene, eg::Viewport(540, 960, 540, 960));
    eg::Image shot;
    ASSERT_TRUE(backend_.readPixels(shot));
    shot.writePng(WORDLOOM_BIN_DIR "/screens-chapter_clear_flight.png");
    // The coin's gold ring, left of its light middle.
    const Rgba gold = at(shot, coin->worldPosition() + eg::Vec2{-10, 0});
    EXPECT_GT(gold[0], 200);
    EXPECT_GT(gold[1], 140);
    EXPECT_LT(gold[2], 100);
}

TEST_F(ScreensScreenshotTest, ThePopUpsDrawTheirCardsOverTheShade) {
    playLevel(2, 3, 0);
    const std::pair<const char*, std::function<CCBDialog*()>> popUps[] = {
        {"pause", [] { return ViewManager::GetInstance()->showPause(); }},
        {"dc_pause", [] { return ViewManager::GetInstance()->showDCPause(); }},
        {"extra_word", [] { return ViewManager::GetInstance()->showExtraWord(); }},
        {"setting", [] { return ViewManager::GetInstance()->showSetting(); }},
        {"chapter_clear", [] { return ViewManager::GetInstance()->showChapterClear(); }},
    };
    for (const auto& [name, open] : popUps) {
        playLevel(6, 6, 0);  // a first clear of chapter 1, for the reward
        open();
        const eg::Image shot = shoot(name);
        // The chapter screen is opened, drawn and written like the others, but its colour is not
        // checked here, as this sample is for the card pop-ups.
        if (std::string(name) != "chapter_clear") {
            // The card's cream just inside its left edge, half-way up.
            const Rgba cream = at(shot, {270 - 200, 480});
            EXPECT_NEAR(cream[0], 251, 4) << name;
            EXPECT_NEAR(cream[1], 246, 4) << name;
            EXPECT_NEAR(cream[2], 234, 4) << name;
        }
        // Each pop-up is removed and given frames to go before the next opens, so that no shot
        // shows two of them.
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(8);
    }
}

// Table-driven: each entry opens a screen and lists points with the colour expected there. A new
// screen needs only a new entry.
TEST_F(ScreensScreenshotTest, TheDailyBonusTheGuidesFirstPageAndTheSettingsAtKnownPoints) {
    playLevel(3, 4, 0);
    std::shared_ptr<LogicManager> logics = GameRuntime::GetInstance()->getLogicManager();
    struct Probe {
        eg::Vec2 at;  // design points, y up
        Rgba want;
        const char* what;
    };
    const struct {
        const char* name;
        std::function<void()> open;
        std::vector<Probe> probes;
    } shots[] = {
        {"daily_bonus",
         [&] {
             // Today's reward is generated before the dialog opens, so that there is one to show.
             logics->getDailyBonusLogic()->generateTodayReward();
             ViewManager::GetInstance()->show("daily_bonus");
         },
         {{{70, 480}, {251, 246, 234, 255}, "the card's cream"},
          {{240, 560}, {224, 83, 61, 255}, "the gift's red"},
          {{180, 270}, {76, 179, 90, 255}, "the claim button's green"}}},
        {"guide",
         [&] { logics->getGuideLogic()->showAll(); },
         {{{60, 480}, {251, 246, 234, 255}, "the card's cream"},
          {{100, 684}, {39, 56, 107, 255}, "the first page's dark backdrop"},
          {{270, 484}, {251, 246, 234, 255}, "the tray plate's cream"},
          {{250, 604}, {240, 138, 36, 255}, "the first linked letter's orange disc"}}},
        {"setting",
         [] { ViewManager::GetInstance()->showSetting(); },
         {{{60, 480}, {251, 246, 234, 255}, "the card's cream"},
          {{366, 738}, {76, 179, 90, 255}, "the music switch's green"},
          {{180, 169}, {76, 179, 90, 255}, "the done button's green"}}},
    };
    for (const auto& shot : shots) {
        shot.open();
        // The prefix keeps these images apart from the pop-up test's: this "setting" shot becomes
        // screens-prompt-setting.png and does not overwrite screens-setting.png.
        const eg::Image image = shoot(std::string("prompt-") + shot.name);
        for (const Probe& probe : shot.probes) {
            const Rgba got = at(image, probe.at);
            // Only red, green and blue are compared; the alpha in `want` just fills the array.
            for (int c = 0; c < 3; ++c) {
                // A channel may be 14 off either way, so a wanted 251 accepts 237 and above.
                EXPECT_NEAR(got[c], probe.want[c], 14) << shot.name << ": " << probe.what;
            }
        }
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(8);
    }
}

TEST_F(ScreensScreenshotTest, TheUpdateAndMovePromptsDrawTheirTextAndButtons) {
    playLevel(2, 3, 0);
    // Both app prompts get this text from the logic, so the picture shows the wording a player
    // would see.
    const std::string move = GameRuntime::GetInstance()
                                 ->getLogicManager()
                                 ->getVersionUpdateLogic()
                                 ->getAppUpdateContent();
    const struct {
        const char* name;
        std::string text;  // empty: the file's own
        bool declinable;
    } prompts[] = {
        {"version_force_update_layer", "A new version is out.\nPlease update.", false},
        {"version_suggest_update_layer", "A new version is out.\nUpdate now?", true},
        {"app_force_update_layer", move, false},
        {"app_suggest_update_layer", move, true},
        {"app_sync_fail_layer", "", false},
        {"turnon_notification_layer", "", true},
    };
    for (const auto& prompt : prompts) {
        SCOPED_TRACE(prompt.name);
        const std::string file = std::string("ccbs/") + prompt.name + ".ccbi";
        // An empty text picks the overload that keeps the message in the layout file. The
        // callbacks do nothing, as only the drawing is tested and no button is pressed.
        QXConfirmLayer* layer = prompt.text.empty()
                                    ? QXConfirmLayer::Show(file, [](bool) {})
                                    : QXConfirmLayer::Show(file, prompt.text, [](bool) {});
        ASSERT_NE(layer, nullptr);
        const eg::Image shot = shoot(prompt.name);
        // The OK button's green beside its caption.
        const Rgba green = at(shot, middleOf("ok") + eg::Vec2{-70, -16});
        EXPECT_NEAR(green[0], 0x4c, 8);
        EXPECT_NEAR(green[1], 0xb3, 8);
        EXPECT_NEAR(green[2], 0x5a, 8);
        if (prompt.declinable) {
            // The cancel button's slate: a blue-leaning mid grey.
            const Rgba slate = at(shot, middleOf("cancel") + eg::Vec2{-70, -16});
            // Together the three limits keep red between 111 and 178 with blue more than 20 above
            // it, which rules out both the green of the OK button and the cream of the card.
            EXPECT_GT(slate[2], slate[0] + 20);
            EXPECT_GT(slate[0], 110);
            EXPECT_LT(slate[2], 200);
        }
        // The message's ink: dark pixels on the card's row through the message's middle.
        const eg::Vec2 message = layer->text()->toWorld(
            {layer->text()->contentSize().width / 2, layer->text()->contentSize().height / 2});
        // The wording differs from prompt to prompt, so no single pixel is sure to hit a letter.
        // The scan covers 420 columns by 25 rows, 10500 pixels, of which more than 100 must be
        // dark.
        int ink = 0;
        for (int x = 60; x < 480; ++x) {
            for (int dy = -12; dy <= 12; ++dy) {
                const Rgba p = at(shot, {static_cast<float>(x), message.y + dy});
                ink += p[0] < 120 && p[1] < 130 && p[2] < 150 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 100) << "the message is drawn";
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(8);
    }
}

}  // namespace
