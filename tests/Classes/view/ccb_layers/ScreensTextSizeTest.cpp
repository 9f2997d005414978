// Every screen of the view manager's table at the larger text sizes (125 % and 150 %), drawn in
// a real OpenGL context with the real glyph metrics: no label's drawn text leaves its box (the
// ribbon, button, row or card it sits on). Each screen opens the way the game opens it, with the
// state it needs. The frames are written next to the test binary
// (text125-screen-<file>.png, text150-screen-<file>.png) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base/QXClock.h"
#include "engine/nodes/TextNode.h"
#include "engine/render/SceneRenderer.h"
#include "game/GameCtrl.h"
#include "store/DailyChallengeData.h"
#include "support/FrameCapture.h"
#include "support/LabelLayout.h"
#include "support/ScreenFixture.h"
#include "view/common/ViewManager.h"

namespace {

using screentest::ScreenTest;

ViewManager* views() {
    return ViewManager::GetInstance();
}

class ScreensTextSizeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(capture_.open());
        eg::SceneRenderer::installTextMeasurer();
        QXClock::setFixed(static_cast<int>(QXClock::localTime(2026, 1, 20, 12, 0)));
    }
    void TearDown() override {
        eg::TextNode::setTextScale(1.0f);
        eg::TextNode::setMeasurer(nullptr);
        capture_.close();
        ScreenTest::TearDown();
        QXClock::clearFixed();
    }

    // A daily puzzle of today with `cleared` of its levels cleared.
    static void playDaily(int cleared) {
        playLevel(20, 20, 0);
        gameCtrl()->startDCPuzzle();
        store()->getDailyChallengeData()->setLevel("20260120", cleared + 1);
    }

    // How the game opens each screen; a screen without an entry opens straight from its file.
    static std::map<std::string, std::function<CCBDialog*()>> openers() {
        return {
            {"ccbs/main_layer.ccbi", [] { return views()->showMain(); }},
            {"ccbs/level_list_layer.ccbi", [] { return views()->showLevelList(); }},
            {"ccbs/level_clear_layer.ccbi",
             [] {
                 playLevel(2, 3, 0);
                 return views()->showLevelClear();
             }},
            {"ccbs/chapter_clear_layer.ccbi",
             [] {
                 playLevel(6, 6, 0);  // a first clear of chapter 1
                 return views()->showChapterClear();
             }},
            {"ccbs/challenge_level_clear_layer.ccbi",
             [] {
                 playDaily(1);
                 return views()->showDCLevelClear();
             }},
            {"ccbs/challenge_all_clear_layer.ccbi",
             [] {
                 playDaily(5);
                 user()->setPlayingLevel(5);
                 return views()->showDCAllClear();
             }},
            {"ccbs/challenge_calendar_layer.ccbi",
             [] {
                 playLevel(20, 20, 0);
                 return views()->showDCCalendar(true);
             }},
            {"ccbs/challenge_start_layer.ccbi", [] { return views()->showDCStart(); }},
            {"ccbs/rewarded_video_layer.ccbi", [] { return views()->showRewardedVideo(1); }},
            {"ccbs/iap_shop_layer.ccbi", [] { return views()->showIAPShop(0); }},
            {"ccbs/definition_layer.ccbi", [] { return views()->showDefinition("need"); }},
            {"ccbs/guide_layer.ccbi", [] { return views()->showGuide({1}, false); }},
        };
    }

    // Opens every available screen of the view manager's table at each text scale, lets it
    // settle and hands it to `check`, then closes it again.
    void forEveryScreen(std::initializer_list<float> scales,
                        const std::function<void(CCBDialog*, const std::string&, float)>& check) {
        const auto open = openers();
        for (const float scale : scales) {
            for (const ViewManager::Screen& screen : ViewManager::screens()) {
                if (!ViewManager::isAvailable(screen.file)) {
                    continue;
                }
                SCOPED_TRACE(std::string(screen.file) + " at " + std::to_string(scale));
                eg::TextNode::setTextScale(scale);
                const auto opener = open.find(screen.file);
                CCBDialog* dialog = opener != open.end()
                                        ? opener->second()
                                        : CCBDialogManager::PushDialog(screen.file);
                ASSERT_NE(dialog, nullptr);
                frames(8);
                check(dialog, screen.file, scale);
                CCBDialogManager::PopAndRemoveAllDialog();
                views()->hideGame();
                frames(2);
            }
        }
    }

    testsupport::FrameCapture capture_;
};

// The file's name without folder and suffix.
std::string screenName(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    return name.substr(0, name.rfind('.'));
}

TEST_F(ScreensTextSizeTest, EveryScreenKeepsEveryLabelInsideItsBoxAtTheLargerSizes) {
    forEveryScreen({1.25f, 1.5f}, [this](CCBDialog* dialog, const std::string& file, float scale) {
        const std::string prefix = scale > 1.4f ? "text150-screen-" : "text125-screen-";
        capture_.shoot(prefix + screenName(file) + ".png");
        EXPECT_GT(testsupport::LabelLayout::checkInsideBoxes(dialog, file), 0);
    });
}

// At the authored size and at the largest one, no label of any screen is drawn over a picture
// beside it (a button, an icon, a badge), only over the one it sits on.
TEST_F(ScreensTextSizeTest, NoScreenDrawsALabelOverAPictureBesideIt) {
    forEveryScreen({1.0f, 1.5f}, [](CCBDialog* dialog, const std::string& file, float) {
        EXPECT_GT(testsupport::LabelLayout::checkClearOfPictures(dialog, file), 0);
    });
}

// Every page of the guide keeps its caption off its picture, and at the authored size each
// caption, the three-line ones too, has the room to show at its own size.
TEST_F(ScreensTextSizeTest, EveryGuidePageKeepsItsCaptionOffItsPicture) {
    for (const float scale : {1.0f, 1.5f}) {
        eg::TextNode::setTextScale(scale);
        for (const int page : {1, 2, 3, 4}) {
            SCOPED_TRACE("page " + std::to_string(page) + " at " + std::to_string(scale));
            CCBDialog* guide = views()->showGuide({page}, false);
            ASSERT_NE(guide, nullptr);
            frames(8);
            EXPECT_GT(testsupport::LabelLayout::checkClearOfPictures(guide, "guide"), 0);
            for (const eg::TextNode* label : testsupport::LabelLayout::shownLabels(guide)) {
                EXPECT_TRUE(scale > 1.0f || label->shownFontSize() == label->fontSize())
                    << "\"" << label->text() << "\" shrinks to " << label->shownFontSize();
            }
            CCBDialogManager::PopAndRemoveAllDialog();
            frames(2);
        }
    }
}

// At the largest size a column of captions keeps one size, though some have the room to grow
// further than others: the pause menu's buttons, the settings' rows and their two link buttons,
// and the display settings' rows and values.
TEST_F(ScreensTextSizeTest, AColumnOfCaptionsKeepsOneSize) {
    const struct {
        const char* file;
        std::vector<std::string> captions;
    } columns[] = {
        {"ccbs/pause_layer.ccbi", {"Continue", "Settings", "How to Play", "Levels", "Home"}},
        {"ccbs/setting_layer.ccbi", {"Music", "Sound", "Notifications", "Analytics"}},
        {"ccbs/setting_layer.ccbi", {"Contact Us", "Rate Us"}},
        {"ccbs/display_setting_layer.ccbi",
         {"Definitions", "High contrast", "Text size", "Reduced motion"}},
    };
    eg::TextNode::setTextScale(1.5f);
    for (const auto& column : columns) {
        SCOPED_TRACE(std::string(column.file) + " " + column.captions.front());
        CCBDialog* dialog = CCBDialogManager::PushDialog(column.file);
        ASSERT_NE(dialog, nullptr);
        frames(8);
        std::vector<float> sizes;
        for (const eg::TextNode* label : testsupport::LabelLayout::shownLabels(dialog)) {
            const auto& captions = column.captions;
            if (std::find(captions.begin(), captions.end(), label->text()) != captions.end()) {
                sizes.push_back(label->shownFontSize());
            }
        }
        ASSERT_EQ(sizes.size(), column.captions.size());
        EXPECT_GT(sizes.front(), 0.0f);
        for (const float size : sizes) {
            EXPECT_FLOAT_EQ(size, sizes.front());
        }
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(2);
    }
}

}  // namespace
