// The prompt dialogs as the player meets them: the reward pop-ups pay once and fly their coin,
// the rating invitations in both variants, the guide's pages, dots, arrows, keys and swipes,
// and the settings, whose switches persist and whose contact and rate buttons reach the
// desktop's opener with the address as its one argument.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "audio/QXAudioManager.h"
#include "base/UIDataChangeEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/TextNode.h"
#include "host/DesktopHost.h"
#include "logic/DailyBonusLogic.h"
#include "logic/GuideLogic.h"
#include "logic/LogicManager.h"
#include "logic/RateLogic.h"
#include "logic/SettingLogic.h"
#include "store/GuideData.h"
#include "support/BridgeTestSupport.h"
#include "support/PuzzleTestSupport.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"
#include "table/GameConfig.h"
#include "view/ccb_layers/DailyBonusLayer.h"
#include "view/ccb_layers/GuideLayer.h"
#include "view/ccb_layers/RateLayer.h"
#include "view/ccb_layers/SettingLayer.h"

namespace {

using puzzletest::EventLog;
using screentest::ScreenTest;

// A host that answers with a chosen store name.
class PlatformHost : public OrvHost {
public:
    explicit PlatformHost(std::string platform) : platform_(std::move(platform)) {}
    // The optional is filled on each call, so code that asks for the store name gets this one and
    // not the empty answer.
    std::optional<std::string> getIAPPlatform() override { return platform_; }

private:
    std::string platform_;
};

// Drives the dialogs over a running puzzle. The helpers reach the singletons afresh on each call,
// so a test holds no pointer into them longer than it needs.
class PromptScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        playLevel(3, 4, 100);
    }
    static ViewManager* views() { return ViewManager::GetInstance(); }
    static std::shared_ptr<LogicManager> logics() {
        return GameRuntime::GetInstance()->getLogicManager();
    }
    // A null node counts as not shown, so a false answer covers a missing node as well as a hidden
    // one.
    static bool shown(eg::Node* node) { return node != nullptr && node->isVisible(); }
    // Counts the coin flights raised while act runs. The listener is local to this call, so a
    // flight has to start before act returns to be counted. The counter is declared ahead of the
    // listener that refers to it and so outlives it.
    static int flightsDuring(const std::function<void()>& act) {
        int flights = 0;
        struct Listener : OrvEventListener {
        } listener;
        listener.ListenOnEvent(UIDataChangeEvent::UI_FLY_CASH, [&](const OrvEvent&) { ++flights; });
        act();
        return flights;
    }
};

// Runs four ways of collecting through the same steps: open, compare the printed amount, trigger
// twice, then check the balance, the flights and the dialog stack.
TEST_F(PromptScreensTest, EachRewardPopUpShowsItsAmountAndPaysItOnceByButtonOrKey) {
    const struct {
        const char* what;
        // Kept as a function so that the dialog opens inside the loop, after the case before it
        // has closed. The daily cases also have to generate a reward before the dialog that shows
        // it.
        std::function<CCBDialog*()> open;
        // A null button selects the key instead; the key field is 0 in the rows that tap.
        const char* button;
        int key;
        // Zero marks an amount that is not known until open() has generated the day's reward; the
        // loop then asks the logic for it.
        int amount;
    } cases[] = {
        {"daily bonus by its button",
         [] {
             logics()->getDailyBonusLogic()->generateTodayReward();
             views()->show("daily_bonus");
             return CCBDialogManager::GetTopDialog();
         },
         "claim", 0, 0},
        {"daily bonus by Esc, its only way out",
         [] {
             logics()->getDailyBonusLogic()->generateTodayReward();
             views()->show("daily_bonus");
             return CCBDialogManager::GetTopDialog();
         },
         nullptr, eg::KEY_ESCAPE, 0},
        {"rating reward by Enter", [] { return views()->showRateReward(); }, nullptr, eg::KEY_ENTER,
         GameConfig::getInstacne()->getInt("rateReward")},
        {"new app reward by its button", [] { return views()->showAppUpdateReward(); }, "collect",
         0, GameConfig::getInstacne()->getInt("appUpdateReward")},
    };
    for (const auto& c : cases) {
        CCBDialog* dialog = opened(c.open());
        ASSERT_NE(dialog, nullptr) << c.what;
        // Read after open(), which generates the daily reward, and before the claim.
        const int amount =
            c.amount != 0 ? c.amount : logics()->getDailyBonusLogic()->getTodayReward();
        ASSERT_GT(amount, 0) << c.what;
        // A missing variable and a node of another type both end as null here, and the next check
        // stops the test before it is dereferenced.
        auto* cash = dynamic_cast<eg::TextNode*>(dialog->helper().TryGetVar("m_pCashNum"));
        ASSERT_NE(cash, nullptr) << c.what;
        EXPECT_EQ(cash->text(), std::to_string(amount)) << c.what;
        // Taken anew in each case, because the same user collects the rewards one after another.
        const int before = user()->getCash();
        const int flights = flightsDuring([&] {
            if (c.button != nullptr) {
                tap(find(dialog, c.button));
                tap(find(dialog, c.button));  // the closing dialog pays nothing more
            } else {
                key(c.key);
                // The repeated press reaches a dialog stack that the first press has already
                // emptied, and must add no cash.
                key(c.key);
            }
        });
        // An exact sum catches a second payment: with 100 in hand and a reward of 20 the balance
        // must be 120, while paying twice would give 140.
        EXPECT_EQ(user()->getCash(), before + amount) << c.what;
        EXPECT_EQ(flights, 1) << c.what;
        EXPECT_EQ(CCBDialogManager::GetStackSize(), 0) << c.what;
        // Half a second of frames separates this case's closing from the next one's opening.
        frames(4);
    }
}

TEST_F(PromptScreensTest, ClaimingTheBonusAsksForNotificationsASecondAndAHalfLaterOnIos) {
    const struct {
        const char* platform;
        bool asks;
    } cases[] = {{"GooglePlay", false}, {"ios", true}};
    // The views are a singleton, so a root set here would carry over into later tests. The checks
    // up to the restoring line are EXPECTs, which do not leave the function, so a failed check
    // still gets there.
    eg::Node* savedRoot = views()->getRootNode();
    views()->SetRootNode(root);  // the timer runs on the views' root, as under the game scene
    for (const auto& c : cases) {
        PlatformHost host(c.platform);
        // Declared after the host and therefore destroyed before it, so the installed pointer does
        // not outlast the object it points to.
        bridgetest::HostInstalled installed(&host);
        logics()->getDailyBonusLogic()->generateTodayReward();
        views()->show("daily_bonus");
        // Three quarters of a second for the dialog to appear before the key is pressed.
        frames(6);
        key(eg::KEY_ENTER);
        EXPECT_EQ(CCBDialogManager::GetStackSize(), 0) << c.platform << ": closed at once";
        // The delay is counted from the key press. Ten frames of 0.125 s stop short of 1.5 s, and
        // the four that follow go past it, which leaves two frames of margin on either side.
        frames(10);  // 1.25 s
        EXPECT_EQ(topFile(), "") << c.platform;
        frames(4);  // 1.75 s
        // An empty name stands for no open dialog, which is what the GooglePlay case expects even
        // after the delay.
        EXPECT_EQ(topFile(), c.asks ? "ccbs/turnon_notification_layer.ccbi" : "") << c.platform;
        // Removes the notification dialog that the ios case opened, so no case leaves a dialog on
        // the stack.
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(4);
    }
    // Puts back the root that was in place before the timer needed this one.
    views()->SetRootNode(savedRoot);
}

TEST_F(PromptScreensTest, TheRatingInvitationShowsTheRewardOnlyWhereTheStoreAllowsIt) {
    const struct {
        const char* platform;
        const char* file;
        bool showsReward;
    } cases[] = {{"GooglePlay", "ccbs/rate_nocash_layer.ccbi", false},
                 {"Amazon", "ccbs/rate_layer.ccbi", true}};
    for (const auto& c : cases) {
        // The host has to be installed before showRate(), since the store name decides which
        // layout is opened.
        PlatformHost host(c.platform);
        bridgetest::HostInstalled installed(&host);
        auto* rate = dynamic_cast<RateLayer*>(opened(views()->showRate()));
        ASSERT_NE(rate, nullptr) << c.platform;
        EXPECT_EQ(rate->getFileName(), c.file);
        // The layout without a reward has no cash label at all, so the label's presence is
        // compared with the flag; the block below reads its text just where it exists.
        EXPECT_EQ(rate->cashNum() != nullptr, c.showsReward) << c.platform;
        if (c.showsReward) {
            EXPECT_EQ(rate->cashNum()->text(),
                      std::to_string(GameConfig::getInstacne()->getInt("rateReward")));
        }
        CCBDialogManager::PopAndRemoveAllDialog();
        frames(4);
    }
}

TEST_F(PromptScreensTest, TheRatingInvitationRatesWithEnterAndDeclinesWithEsc) {
    const struct {
        int key;
        const char* result;
        bool rated;
    } cases[] = {{eg::KEY_ESCAPE, "close", false}, {eg::KEY_ENTER, "rate", true}};
    // Esc comes first because rating marks the user and nothing in the loop takes the mark back.
    // With Enter first, the Esc case would find the user already rated.
    for (const auto& c : cases) {
        // Both lists start empty in each round and are declared before the listener that fills
        // them, so they outlive it.
        std::vector<std::string> results;
        std::vector<std::string> from;
        struct Listener : OrvEventListener {
        } listener;
        listener.ListenOnEvent(GameEvent::GE_RATE_LAYER_RESULT, [&](const OrvEvent& event) {
            // The cast to a reference throws if the event has another type, and at() throws if the
            // entry is missing, so a malformed event cannot pass as an empty result.
            results.push_back(dynamic_cast<const ParamGameEvent&>(event).strMap.at("result"));
        });
        listener.ListenOnEvent(GameEvent::GE_RATE, [&](const OrvEvent& event) {
            from.push_back(dynamic_cast<const ParamGameEvent&>(event).strMap.at("from"));
        });
        opened(views()->showRate());
        key(c.key);
        EXPECT_EQ(results, std::vector<std::string>{c.result});
        // Declining must raise no rating event at all, hence the empty list; Enter raises exactly
        // one, which names the invitation as its source.
        EXPECT_EQ(from, c.rated ? std::vector<std::string>{"rate"} : std::vector<std::string>{});
        EXPECT_EQ(user()->isRated(), c.rated);
        EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
        frames(4);
    }
}

TEST_F(PromptScreensTest, TheGuidePagesWithArrowsDotsKeysAndOneSwipePerTouch) {
    const std::vector<int> pages = logics()->getGuideLogic()->getAllResIds();
    // The steps below reach page 2, so a guide of fewer than three pages could not be walked this
    // way.
    ASSERT_GE(pages.size(), 3u);
    auto* guide = dynamic_cast<GuideLayer*>(opened(views()->showGuide(pages, false)));
    ASSERT_NE(guide, nullptr);
    // With a spacing of zero the expected dot positions would all be 0 and the layout check would
    // say nothing.
    ASSERT_GT(guide->getDotSpacing(), 0.0f);
    // Checks the complete state of the guide for one page number. A failed ASSERT inside leaves
    // just this lambda, and the test carries on with the next step.
    auto expectPage = [&](int page, const char* how) {
        EXPECT_EQ(guide->getCurrentPage(), page) << how;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // Pages are found by their resource id as the tag, not by their index. Comparing both
            // ways requires the current page to be visible and the others to be hidden.
            EXPECT_EQ(shown(guide->res()->childByTag(pages[i])), static_cast<int>(i) == page)
                << how << ": page " << i;
        }
        // The arrows follow the ends of the guide: with three pages, page 0 has next alone, page 1
        // has both and page 2 has prev alone.
        EXPECT_EQ(shown(guide->prev()), page > 0) << how;
        EXPECT_EQ(shown(guide->next()), page + 1 < static_cast<int>(pages.size())) << how;
        EXPECT_FALSE(shown(guide->confirmNode())) << how << ": opened from a help button";
        ASSERT_EQ(guide->dotNode()->childCount(), pages.size()) << how;
        const float d = guide->getDotSpacing();
        const float n = static_cast<float>(pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            eg::Node* dot = guide->dotNode()->children()[i];
            // The row of dots is centred on x = 0. Three dots spaced 20 apart start from -30, and
            // adding half a spacing puts them at -20, 0 and 20.
            EXPECT_NEAR(dot->position().x, -(n * d * 0.5f) + (static_cast<float>(i) + 0.5f) * d,
                        0.01f)
                << how;
        }
    };
    expectPage(0, "first");
    key(eg::KEY_LEFT);
    expectPage(0, "Left on the first page");
    key(eg::KEY_RIGHT);
    expectPage(1, "Right");
    tap(find(guide, "next"));
    expectPage(2, "the next arrow");
    key(eg::KEY_LEFT);
    expectPage(1, "Left");

    // A drag to the right of 100 points or more turns back one page, once per touch.
    eg::InputRouter& input = eg::Stage::instance().input();
    input.touchBegan(0, {100, 300});
    // 160 - 100 is 60 points, below the threshold, so the page must stay while the finger is still
    // down.
    input.touchMoved(0, {160, 300});
    expectPage(1, "60 points");
    // Now 130 points from the start of the touch, which turns from page 1 to page 0. The finger
    // then travels on to 300 points within the same touch.
    input.touchMoved(0, {230, 300});
    input.touchMoved(0, {400, 300});
    input.touchEnded(0, {400, 300});
    expectPage(0, "one swipe to the right");
    input.touchBegan(0, {400, 300});
    // 290 - 400 is -110, far enough to the left to go forward one page.
    input.touchMoved(0, {290, 300});
    input.touchEnded(0, {290, 300});
    expectPage(1, "a swipe to the left");

    // Enter goes on to the last page, then closes.
    for (std::size_t i = 1; i + 1 < pages.size(); ++i) {
        // Starting from page 1, the loop presses two times fewer than there are pages: with five
        // pages three presses lead from page 1 to page 4, the last.
        key(eg::KEY_ENTER);
    }
    expectPage(static_cast<int>(pages.size()) - 1, "Enter");
    key(eg::KEY_ENTER);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
}

TEST_F(PromptScreensTest, ThePauseMenusHowToPlayOpensEveryPageAndMarksNothing) {
    tap(find(opened(views()->showPause()), "help"));
    frames(6);
    auto* guide = dynamic_cast<GuideLayer*>(CCBDialogManager::GetTopDialog());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getPageCount(), logics()->getGuideLogic()->getAllResIds().size());
    // A depth of one means that the guide took the pause menu's place and does not lie over it.
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1) << "the pause menu closed";
    std::shared_ptr<GuideData> shown = store()->getGuideData();
    // Counted while the guide is open, then compared after Esc to show that closing it records no
    // page as seen.
    const std::size_t seen = shown->getShowedGuideTypes().size();
    key(eg::KEY_ESCAPE);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    EXPECT_EQ(shown->getShowedGuideTypes().size(), seen);
}

TEST_F(PromptScreensTest, AOnePageAutomaticGuideShowsNoArrowAndItsConfirmAtOnce) {
    const std::vector<int> all = logics()->getGuideLogic()->getAllResIds();
    // The true flag opens the guide as an automatic one. Its single page is also its last, so the
    // confirm button is there from the start.
    auto* guide = dynamic_cast<GuideLayer*>(opened(views()->showGuide({all.back()}, true)));
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(shown(guide->prev()));
    EXPECT_FALSE(shown(guide->next()));
    EXPECT_TRUE(shown(guide->confirmNode()));
    EXPECT_EQ(guide->dotNode()->childCount(), 1u);
    // Opening the dialog may already have clicked, so the key press is judged against this count
    // and not against zero.
    const int clicksBefore = clicks();
    key(eg::KEY_RIGHT);
    EXPECT_EQ(clicks(), clicksBefore) << "an arrow that cannot act does not click";
    tap(find(guide, "confirm"));
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
}

TEST_F(PromptScreensTest, SettingsSwitchesTakeEffectAtOnceAndPersist) {
    auto* settings = dynamic_cast<SettingLayer*>(opened(views()->showSetting()));
    ASSERT_NE(settings, nullptr);
    std::shared_ptr<SettingData> record = store()->getSettingData();
    const struct {
        const char* button;
        const char* on;
        const char* off;
        // A pointer to the getter lets one loop check four different switches. It is applied to
        // record.get() because shared_ptr offers no ->* operator.
        bool (SettingData::*isOn)() const;
    } rows[] = {
        {"music", "m_pMusicOn", "m_pMusicOff", &SettingData::isMusic},
        {"sound", "m_pSoundOn", "m_pSoundOff", &SettingData::isSound},
        {"notification", "m_pNotificationOn", "m_pNotificationOff", &SettingData::isNotification},
        {"analytics", "m_pAnalyticsOn", "m_pAnalyticsOff", &SettingData::isAnalytics}};
    // Ties the table to the layer: a switch added there fails here until it has a row of its own.
    ASSERT_EQ(SettingLayer::switches().size(), std::size(rows));
    for (const auto& row : rows) {
        // A tap flips the switch, so the checks for off hold just when it starts on; otherwise the
        // test stops here.
        ASSERT_TRUE((record.get()->*row.isOn)()) << row.button;
        tap(find(settings, row.button));
        EXPECT_FALSE((record.get()->*row.isOn)()) << row.button;
        EXPECT_FALSE(shown(settings->helper().TryGetVar(row.on))) << row.button;
        EXPECT_TRUE(shown(settings->helper().TryGetVar(row.off))) << row.button;
    }
    EXPECT_EQ(QXAudioManager::getMusicVolume(), 0.0f) << "music off at once";
    EXPECT_EQ(QXAudioManager::getEffectVolume(), 0.0f) << "sound off at once";
    // What a later launch reads back from the store.
    std::shared_ptr<SettingData> stored = SettingData::create();
    // Loading into a separate object proves that the values came from the store and not from the
    // record the dialog has been changing.
    stored->load();
    EXPECT_FALSE(stored->isMusic());
    EXPECT_FALSE(stored->isSound());
    EXPECT_FALSE(stored->isNotification());
    EXPECT_FALSE(stored->isAnalytics());
    // A second tap flips the same switch back, and the music volume has to follow it up to full.
    tap(find(settings, "music"));
    EXPECT_TRUE(record->isMusic());
    EXPECT_EQ(QXAudioManager::getMusicVolume(), 1.0f);
    // The volumes are read through static calls and outlast this test, so the record is reset and
    // then applied again to the audio.
    record->reset();
    logics()->getSettingLogic()->applyMusicSound();
}

TEST_F(PromptScreensTest, ContactAndRateReachTheDesktopOpenerAsOneArgumentEach) {
    testsupport::TempDir dir("prompt-opener");
    {
        // The inner block closes the stream before the script is run: the text is flushed by then,
        // and the system can refuse to execute a file still open for writing.
        std::ofstream script(dir.file("opener.sh"));
        // The script appends one line per run, the number of arguments and then the first of them,
        // so an address split in two would show up as a line starting with 2.
        script << "#!/bin/sh\nprintf '%d %s\\n' \"$#\" \"$1\" >> \"" << dir.file("opened")
               << "\"\n";
    }
    ::chmod(dir.file("opener.sh").c_str(), 0755);
    DesktopHost::Options options;
    options.dataDir = dir.path().string();
    options.openUrls = true;
    options.showPlaceholder = false;
    options.opener = dir.file("opener.sh");
    DesktopHost host(options);
    // Destroyed before the host it points to, being declared after it.
    bridgetest::HostInstalled installed(&host);

    tap(find(opened(views()->showSetting()), "rate"));
    frames(4);
    // The settings are opened a second time because the rate button has closed them.
    tap(find(opened(views()->showSetting()), "contact"));
    std::vector<std::string> lines;
    // The openers run outside this process, so the test polls, for at most 500 waits of 10 ms or
    // about five seconds, and stops as soon as two lines are there.
    for (int wait = 0; wait < 500 && lines.size() < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The file is read from its beginning in each pass, so lines from the pass before have to
        // go or they would be counted twice. A file that does not exist yet gives no lines.
        lines.clear();
        std::ifstream in(dir.file("opened"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
    }
    std::sort(lines.begin(), lines.end());  // each opener runs on its own
    ASSERT_EQ(lines.size(), 2u);
    // Both lines start with the same count, so the sort is decided by the addresses, and the store
    // page comes before the mail address.
    EXPECT_EQ(lines[0], std::string("1 ") + DesktopHost::kStorePage + "com.wordloom.game");
    // An rfind limited to position 0 is a test for the prefix.
    EXPECT_EQ(lines[1].rfind("1 mailto:", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("subject="), std::string::npos) << lines[1];
    // The search starts at index 2, just behind the "1 " that the script writes, so it finds a
    // space in the address itself.
    EXPECT_EQ(lines[1].find(' ', 2), std::string::npos) << "the whole address is one word";
}

}  // namespace
