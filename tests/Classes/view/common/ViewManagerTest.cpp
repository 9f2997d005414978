/*
 * Opens dialogs through the view manager and checks what reaches the dialog stack: the file
 * pushed, the arguments handed on, the order of queued pop-ups and the waiting layer, and also the
 * preloaded cells and the kept root node. A case writes small scene files into a folder that is
 * searched first, and their root classes are registered as test screens, so both must be in place
 * before the operation that opens them. The manager, the class registry, the dialog stack and the
 * journal are shared, so SetUp and TearDown bring the registry, the stack and the manager's
 * sources into a known state around each case.
 */
#include "view/common/ViewManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/nodes/TextNode.h"
#include "libOrvSDK/platform/OrvHost.h"
#include "support/BridgeTestSupport.h"
#include "support/DialogFixture.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/OpenedWith.h"
#include "view/common/QXCCBCache.h"
#include "view/common/QXWaitingLayer.h"
#include "view/common/TipLayer.h"

namespace {

using dialogtest::DialogTest;
using dialogtest::journal;
using dialogtest::StackEvents;
using Lines = std::vector<std::string>;

// Test screens that take the arguments of their opening operation and note them.
class ShopScreen : public dialogtest::TestScreen, public OpenedWith<int> {
public:
    // Stands in for both the shop and the rewarded video, whose openings pass a single int:
    // showIAPShop(2) ends up as the line "show 2".
    void show(int from) override { journal().push_back("show " + std::to_string(from)); }
};

class CalendarScreen : public dialogtest::TestScreen, public OpenedWith<bool> {
public:
    void show(bool flag) override { journal().push_back(flag ? "show true" : "show false"); }
};

class GuideScreen : public dialogtest::TestScreen,
                    public OpenedWith<const std::vector<int>&, bool> {
public:
    // The ids arrive by reference, so they are turned into text within the call. The order is
    // kept: {3, 1} with true gives "show 3 1 true".
    void show(const std::vector<int>& ids, bool flag) override {
        std::string line = "show";
        for (int id : ids) {
            line += " " + std::to_string(id);
        }
        journal().push_back(line + (flag ? " true" : " false"));
    }
};

// Every screen is available here, and only as a test screen: the screens that take arguments
// as the test screens above, every other root class as a plain test screen. The test screens
// written by the cases come before the packaged files.
class ViewManagerTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        eg::Files::instance().setSearchPaths({screens.path().string(), "respub"});
        using Kind = eg::SceneFileFactory::Kind;
        eg::SceneClassRegistry& registry = eg::SceneClassRegistry::shared();
        // A class left over from elsewhere would be found by the loop below and kept in place of a
        // test screen, so the registry starts empty.
        registry.clear();
        registry.add("TestScreen", eg::SceneFileFactory::of<dialogtest::TestScreen>(Kind::LAYER));
        registry.add("CCBAnimNode", eg::SceneFileFactory::of<CCBAnimNode>(Kind::NODE));
        registry.add("IAPShopLayer", eg::SceneFileFactory::of<ShopScreen>(Kind::LAYER));
        registry.add("RewardedVideoLayer", eg::SceneFileFactory::of<ShopScreen>(Kind::LAYER));
        registry.add("DailyChallengeCalendarLayer",
                     eg::SceneFileFactory::of<CalendarScreen>(Kind::LAYER));
        registry.add("GuideLayer", eg::SceneFileFactory::of<GuideScreen>(Kind::LAYER));
        // Must come after the classes added above: only root classes that find() does not know get
        // the plain screen, so the shop, calendar and guide screens keep their entries, and a root
        // class used by several files is added once.
        for (const ViewManager::Screen& screen : ViewManager::screens()) {
            if (registry.find(screen.rootClass) == nullptr) {
                registry.add(screen.rootClass,
                             eg::SceneFileFactory::of<dialogtest::TestScreen>(Kind::LAYER));
            }
        }
        // No runtime here to ask: no offer runs unless a case says so.
        views->setSources({.isInOffer = [] { return false; }});
    }
    // A source may refer to a case's local variables, as the one in the offer case does, and the
    // manager is not part of the fixture. Emptying the sources here keeps such a reference from
    // being called in a later case.
    void TearDown() override {
        CCBDialogManager::PopAndRemoveAllDialog();
        views->setSources({});
        DialogTest::TearDown();
    }

    // The file of the dialog `open` pushes, with a test screen of the file's root class
    // written under `file` first.
    std::string opened(const std::string& file, const std::function<CCBDialog*()>& open) {
        // The file must exist before `open` runs. Its root class is the one the manager lists for
        // that file, so the test screen registered for that class is built.
        writeScreen(file, rootClassOf(file));
        CCBDialog* dialog = open();
        CCBDialog* top = CCBDialogManager::GetTopDialog();
        EXPECT_EQ(dialog, top);
        // The name is copied before the stack is emptied, since the dialog may not survive that.
        // An operation that pushes nothing gives "", which then fails the caller's comparison
        // instead of crashing here. The emptied stack lets a loop call this again for the next
        // file.
        std::string result = top != nullptr ? top->getFileName() : "";
        CCBDialogManager::PopAndRemoveAllDialog();
        return result;
    }

    // Closes the top dialog with its close button once its appear timeline has ended.
    void closeTop() {
        frames(2);
        tap(find(CCBDialogManager::GetTopDialog(), "close"));
        // Lets the close play out, so the caller sees the stack and the pop-up queue as they are
        // afterwards.
        frames(2);
    }

    static std::string rootClassOf(const std::string& file) {
        for (const ViewManager::Screen& screen : ViewManager::screens()) {
            if (file == screen.file) {
                return screen.rootClass;
            }
        }
        // A file that the manager does not list still gets a class that SetUp has registered.
        return "TestScreen";
    }

    ViewManager* views = ViewManager::GetInstance();
};

// Two entries depend on the surroundings. showIAPShop gives the plain shop file because SetUp's
// source says that no offer runs, and showRate gives the file without cash because no host here
// names the platform "Amazon".
TEST_F(ViewManagerTest, EveryScreenOperationPushesItsFile) {
    const std::pair<const char*, std::function<CCBDialog*()>> operations[] = {
        {"ccbs/main_layer.ccbi", [this] { return views->showMain(); }},
        {"ccbs/level_list_layer.ccbi", [this] { return views->showLevelList(); }},
        {"ccbs/level_clear_layer.ccbi", [this] { return views->showLevelClear(); }},
        {"ccbs/chapter_clear_layer.ccbi", [this] { return views->showChapterClear(); }},
        {"ccbs/challenge_level_clear_layer.ccbi", [this] { return views->showDCLevelClear(); }},
        {"ccbs/challenge_all_clear_layer.ccbi", [this] { return views->showDCAllClear(); }},
        {"ccbs/extra_word_layer.ccbi", [this] { return views->showExtraWord(); }},
        {"ccbs/setting_layer.ccbi", [this] { return views->showSetting(); }},
        {"ccbs/rate_nocash_layer.ccbi", [this] { return views->showRate(); }},
        {"ccbs/rate_reward_layer.ccbi", [this] { return views->showRateReward(); }},
        {"ccbs/challenge_calendar_layer.ccbi", [this] { return views->showDCCalendar(true); }},
        {"ccbs/offer_layer.ccbi", [this] { return views->showOffer(); }},
        {"ccbs/pause_layer.ccbi", [this] { return views->showPause(); }},
        {"ccbs/dc_pause_layer.ccbi", [this] { return views->showDCPause(); }},
        {"ccbs/challenge_feature_layer.ccbi", [this] { return views->showDCNewFeature(); }},
        {"ccbs/challenge_start_layer.ccbi", [this] { return views->showDCStart(); }},
        {"ccbs/donate_layer.ccbi", [this] { return views->showDonate(); }},
        {"ccbs/donate_reject_layer.ccbi", [this] { return views->showDonateReject(); }},
        {"ccbs/app_update_reward_layer.ccbi", [this] { return views->showAppUpdateReward(); }},
        {"ccbs/rewarded_video_layer.ccbi", [this] { return views->showRewardedVideo(1); }},
        {"ccbs/rewarded_video_done_layer.ccbi", [this] { return views->showRewardedVideoDone(); }},
        {"ccbs/guide_layer.ccbi",
         [this] {
             return views->showGuide({1, 2}, true);
         }},
        {"ccbs/iap_shop_layer.ccbi", [this] { return views->showIAPShop(0); }},
        {"ccbs/transition_layer.ccbi", [this] { return views->showTransition(); }},
        {"ccbs/hint_discount_layer.ccbi", [this] { return views->showHintDiscount(); }},
    };
    for (const auto& [file, open] : operations) {
        EXPECT_EQ(opened(file, open), file);
    }
}

// The journal must hold the screen's own line directly behind "push " and the file name, so the
// arguments have to arrive before anything else is noted. For showIAPShop(2) the pair is "push
// ccbs/iap_shop_layer.ccbi", "show 2".
TEST_F(ViewManagerTest, ScreensOpenedWithArgumentsReceiveThemRightAfterThePush) {
    const std::tuple<const char*, std::function<CCBDialog*()>, const char*> openings[] = {
        {"ccbs/iap_shop_layer.ccbi", [this] { return views->showIAPShop(2); }, "show 2"},
        {"ccbs/rewarded_video_layer.ccbi", [this] { return views->showRewardedVideo(0); },
         "show 0"},
        {"ccbs/challenge_calendar_layer.ccbi", [this] { return views->showDCCalendar(false); },
         "show false"},
        {"ccbs/guide_layer.ccbi",
         [this] {
             return views->showGuide({3, 1}, true);
         },
         "show 3 1 true"},
    };
    for (const auto& [file, open, shown] : openings) {
        StackEvents events;
        EXPECT_EQ(opened(file, open), file);
        const Lines lines = taken();
        const auto push = std::find(lines.begin(), lines.end(), std::string("push ") + file);
        // Both checks have to stop the case: without a push line, push + 1 would step past the
        // end, and with the push as the last line, reading push + 1 would.
        ASSERT_NE(push, lines.end()) << file;
        ASSERT_NE(push + 1, lines.end()) << file;
        EXPECT_EQ(*(push + 1), shown) << file;
    }
}

TEST_F(ViewManagerTest, AScreenNotBuiltYetAnswersWithATipAndOpensNothing) {
    // Only the pause menu's class is registered: the shop's is not.
    eg::SceneClassRegistry& registry = eg::SceneClassRegistry::shared();
    registry.clear();
    registry.add("TestScreen", eg::SceneFileFactory::of<dialogtest::TestScreen>(
                                   eg::SceneFileFactory::Kind::LAYER));
    registry.add("PauseLayer", eg::SceneFileFactory::of<dialogtest::TestScreen>(
                                   eg::SceneFileFactory::Kind::LAYER));
    // The file exists and its own root class is registered, yet the shop must count as
    // unavailable. What decides is the class the manager lists for the screen, not the class
    // written in the file.
    writeScreen("ccbs/iap_shop_layer.ccbi", "TestScreen");
    EXPECT_FALSE(ViewManager::isAvailable("ccbs/iap_shop_layer.ccbi"));
    EXPECT_TRUE(ViewManager::isAvailable("ccbs/pause_layer.ccbi"));
    EXPECT_EQ(views->showIAPShop(1), nullptr);
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    TipLayer* tip = CCBDialogManager::GetTipLayer();
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->message()->text(), "The shop is not available yet.");

    // A queued pop-up that is not available is dropped; the next one opens.
    eg::SceneClassRegistry::shared().clear();
    eg::SceneClassRegistry::shared().add(
        "OfferLayer",
        eg::SceneFileFactory::of<dialogtest::TestScreen>(eg::SceneFileFactory::Kind::LAYER));
    writeScreen("ccbs/offer_layer.ccbi", "OfferLayer");
    // The dropped pop-up must not stay the current one. If it did, "offer" would wait behind it
    // and the queue size below would be 1 instead of 0.
    views->show("daily_bonus");
    views->show("offer");
    ASSERT_NE(CCBDialogManager::GetTopDialog(), nullptr);
    EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(), "ccbs/offer_layer.ccbi");
    EXPECT_EQ(views->getCurrentPopLayer(), "offer");
    EXPECT_EQ(views->getPopQueueSize(), 0u);
}

TEST_F(ViewManagerTest, TheMainScreenIsAnnounced) {
    int shown = 0;
    struct Listener : OrvEventListener {
    } listener;
    // The check inside the handler fixes the order: the event is sent when the main screen is
    // already on top of the stack. The count of 1 at the end also covers the emptying of the stack
    // in opened(), which must not announce anything again.
    listener.ListenOnEvent(GameEvent::GE_SHOW_MAIN, [&](const OrvEvent&) {
        EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(), "ccbs/main_layer.ccbi");
        ++shown;
    });
    EXPECT_EQ(opened("ccbs/main_layer.ccbi", [this] { return views->showMain(); }),
              "ccbs/main_layer.ccbi");
    EXPECT_EQ(shown, 1);
}

// The platform name is compared exactly: "amazon" in lower case and an empty name both lead to the
// dialog without cash.
TEST_F(ViewManagerTest, TheRatingDialogWithCashOpensOnlyOnTheAmazonPlatform) {
    for (const auto& [platform, file] :
         {std::pair<std::string, std::string>{"Amazon", "ccbs/rate_layer.ccbi"},
          {"GooglePlay", "ccbs/rate_nocash_layer.ccbi"},
          {"amazon", "ccbs/rate_nocash_layer.ccbi"},
          {"", "ccbs/rate_nocash_layer.ccbi"}}) {
        struct StoreHost : OrvHost {
            std::string name;
            std::optional<std::string> getIAPPlatform() override { return name; }
        } host;
        host.name = platform;
        // Declared after `host`, so it is destroyed first and the host outlives its installation
        // in every round of the loop.
        bridgetest::HostInstalled installed(&host);
        EXPECT_EQ(opened(file, [this] { return views->showRate(); }), file) << platform;
    }
}

TEST_F(ViewManagerTest, TheShopOpensItsOfferVariantExactlyWhileAnOfferRuns) {
    bool offer = true;
    // The source reads the local variable by reference. Changing `offer` is enough to switch the
    // file of the next opening, so the manager has to ask at each opening and must not remember an
    // earlier answer.
    views->setSources({.isInOffer = [&] { return offer; }});
    EXPECT_EQ(opened("ccbs/iap_shop_offer_layer.ccbi", [this] { return views->showIAPShop(2); }),
              "ccbs/iap_shop_offer_layer.ccbi");
    offer = false;
    EXPECT_EQ(opened("ccbs/iap_shop_layer.ccbi", [this] { return views->showIAPShop(2); }),
              "ccbs/iap_shop_layer.ccbi");
}

TEST_F(ViewManagerTest, QueuedPopUpsOpenOneAtATimeInOrder) {
    writeScreen("ccbs/daily_bonus_layer.ccbi", "DailyBonusLayer");
    writeScreen("ccbs/offer_layer.ccbi", "OfferLayer");
    // The first request finds the manager idle and opens at once. The second only waits: one
    // dialog is on the stack and the queue size is 1, because the current pop-up is not counted in
    // it.
    views->show("daily_bonus");
    views->show("offer");
    EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(), "ccbs/daily_bonus_layer.ccbi");
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 1);
    EXPECT_EQ(views->getCurrentPopLayer(), "daily_bonus");
    EXPECT_EQ(views->getPopQueueSize(), 1u);

    // A screen opened over it directly and closed again does not advance the queue.
    frames(2);
    // The dialog pushed here did not come through show(), so its closing must leave both the
    // current pop-up and the queue alone. Only the closing of the current pop-up may bring up the
    // next one.
    CCBDialogManager::PushDialog(A);
    closeTop();
    EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(), "ccbs/daily_bonus_layer.ccbi");
    EXPECT_EQ(views->getCurrentPopLayer(), "daily_bonus");

    // Closing the current pop-up opens the waiting one: "offer" moves from the queue to the
    // current place and the queue size falls from 1 to 0.
    closeTop();
    EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(), "ccbs/offer_layer.ccbi");
    EXPECT_EQ(views->getCurrentPopLayer(), "offer");
    EXPECT_EQ(views->getPopQueueSize(), 0u);

    closeTop();
    EXPECT_EQ(CCBDialogManager::GetStackSize(), 0);
    EXPECT_EQ(views->getCurrentPopLayer(), "");
    views->show("offer");
    EXPECT_EQ(CCBDialogManager::GetTopDialog()->getFileName(), "ccbs/offer_layer.ccbi")
        << "idle again: the next request opens at once";
}

// The count runs 1, 2, 1, 0 and stays at 0 on the surplus hide. If it fell to -1, the next show
// would only bring it back to 0 and the layer would stay hidden, which the show after it checks.
TEST_F(ViewManagerTest, CountedWaitingShowsTheWaitingLayerFromTheFirstOpenToTheLastClose) {
    views->showCountedWaiting();
    views->showCountedWaiting();
    EXPECT_TRUE(CCBDialogManager::IsShowWaitingLayer());
    views->hideCountedWaiting();
    EXPECT_TRUE(CCBDialogManager::IsShowWaitingLayer()) << "one transaction is still open";
    EXPECT_EQ(views->getTransactionCount(), 1);
    views->hideCountedWaiting();
    EXPECT_FALSE(CCBDialogManager::IsShowWaitingLayer());
    views->hideCountedWaiting();
    EXPECT_EQ(views->getTransactionCount(), 0) << "never below zero";
    views->showCountedWaiting();
    EXPECT_TRUE(CCBDialogManager::IsShowWaitingLayer());
    // Leaves the count at 0, as the manager is shared with the cases that follow.
    views->hideCountedWaiting();
}

TEST_F(ViewManagerTest, PreloadingBuildsOneChapterCellPerChapterAndEightLevelCells) {
    // An ofstream creates a file but not its folder, so the folder comes first. Each temporary
    // stream below closes its file at the end of its statement, before the preloading can read it.
    std::filesystem::create_directories(screens.path() / "ccbs/items");
    for (const char* file :
         {ViewManager::LEVEL_LIST_CHAPTER_NODE, ViewManager::LEVEL_LIST_LEVEL_NODE}) {
        std::ofstream(screens.path() / file)
            << R"({"scene": 1, "root": {"class": "CCBAnimNode", "size": [540, 200]}})";
    }
    // Three chapters must give 3 free chapter cells, next to the 8 level cells. The request alone
    // builds none of them: the free count is still 0 until BuildPreloads runs.
    views->setSources({.chapterCount = [] { return 3; }});
    views->preloadResources();
    EXPECT_EQ(QXCCBCache::FreeCount(ViewManager::LEVEL_LIST_CHAPTER_NODE), 0)
        << "built later, not while loading";
    EXPECT_EQ(QXCCBCache::BuildPreloads(100), 0);
    EXPECT_EQ(QXCCBCache::FreeCount(ViewManager::LEVEL_LIST_CHAPTER_NODE), 3);
    EXPECT_EQ(QXCCBCache::FreeCount(ViewManager::LEVEL_LIST_LEVEL_NODE), 8);
}

// The manager holds exactly one reference to its root node and gives it back when the node is
// replaced by null. The count is compared with its value before the call, so the test does not
// depend on what create() leaves it at. The last call also keeps the node from staying behind in
// the shared manager.
TEST_F(ViewManagerTest, TheRootNodeIsKept) {
    eg::Node* node = eg::create<eg::Node>();
    const int before = node->refCount();
    views->SetRootNode(node);
    EXPECT_EQ(views->getRootNode(), node);
    EXPECT_EQ(node->refCount(), before + 1);
    views->SetRootNode(nullptr);
    EXPECT_EQ(node->refCount(), before);
}

}  // namespace
