/*
 * Runs the game from launch through frames, background and foreground, and checks the order in
 * which things happen. AppDelegate passes the life-cycle calls on to GameRuntime, which creates
 * its systems, loads the player's records and announces each step as an event. Reports from the
 * host, also those from other threads, wait in a queue until the next tick of the stage.
 * EventRecorder notes the state of the store at the moment of an event, which is how the tests
 * tell "saved before announcing" from "saved after". The first tick after launch replaces the
 * loading scene by the game scene, so tests that need the game tick once first.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/QXHostEntryPoints.h"
#include "base/AppConfig.h"
#include "base/AppDelegate.h"
#include "base/GameEvent.h"
#include "base/GameRuntime.h"
#include "base/QXCustomMessage.h"
#include "common/CommonLogic.h"
#include "common/EngineLogic.h"
#include "common/HostEntryPoints.h"
#include "engine/app/Stage.h"
#include "engine/core/Context.h"
#include "engine/nodes/SceneNode.h"
#include "engine/services/Files.h"
#include "game/GameCtrl.h"
#include "game/RunningPuzzle.h"
#include "libOrvSDK/core/OrvEventListener.h"
#include "libOrvSDK/core/OrvInterstitialAdListener.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "logic/IAPLogic.h"
#include "logic/LogicManager.h"
#include "store/ClientStoreData.h"
#include "store/SettingData.h"
#include "store/StoreBase.h"
#include "support/TempDir.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/ViewManager.h"
#include "view/scene/GameLayer.h"
#include "view/scene/GameScene.h"
#include "view/scene/LoadingScene.h"

using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Records the game events it hears, with what the player store said at that moment.
class EventRecorder : public OrvEventListener {
public:
    // Each handler captures its own id by value, since the loop variable is gone when the event
    // comes. The listener must stay at its address, because the handlers also keep a pointer to
    // it.
    explicit EventRecorder(std::vector<int> ids) {
        for (int id : ids) {
            ListenOnEvent(id, [this, id](const OrvEvent&) {
                // The three lists grow together, so the same index in each describes one event.
                events.push_back(id);
                // Read back from storage, with an empty text if no record exists yet; the next
                // line reads the same setting from memory. The two differ as long as a change has
                // not been saved or loaded.
                storedSettings.push_back(libcommon::localStorageGet("SettingData").value_or(""));
                // Needs a runtime whose player store exists, so only ids sent after that store is
                // created may be recorded.
                musicInMemory.push_back(
                    GameRuntime::GetInstance()->getClientStoreData()->getSettingData()->isMusic());
            });
        }
    }
    std::vector<int> events;
    std::vector<std::string> storedSettings;
    std::vector<bool> musicInMemory;
};

// Stores SettingData with music off behind the runtime's back (another run, the host).
void storeMusicOff() {
    // One test calls this before launch, so the key is set here and not left to the runtime.
    StoreBase::setSecurityKey();
    libcommon::localStorageSet("SettingData",
                               "{\"music\":false,\"notification\":true,\"sound\":true}\n");
}

// Gives the one layer of the running scene, or null when there is no scene or it has no children
// or several. Callers compare the result or cast it, and a dynamic_cast of null is null again.
eg::Node* runningLayer() {
    eg::SceneNode* scene = eg::Stage::instance().runningScene();
    return scene != nullptr && scene->childCount() == 1 ? scene->children()[0] : nullptr;
}

// Every test needs the runtime to be created by its own launch, so each runs in an engine
// context of its own, which takes the runtime and every system with it at the end.
class GameRuntimeTest : public ::testing::Test {
protected:
    // The settings are static and the same for all these tests, so they are loaded once for the
    // suite.
    static void SetUpTestSuite() {
        ASSERT_TRUE(AppConfig::loadSettings(WORDLOOM_RESOURCE_DIR "/settings.json"));
    }
    void SetUp() override {
        eg::Files::instance().setResourceRoot(WORDLOOM_RESOURCE_DIR);
        // An empty folder for each test, so that no record saved by another test is found at
        // launch.
        eg::Files::instance().setWritablePath(writable_.path().string());
        logDir_ = std::make_unique<TempDir>("runtime-log");
        log_ = std::make_unique<LogCapture>(logDir_->file("log.txt"));
        // Set before launch, which derives the design size from it: 1080 by 1920 gives the 540 by
        // 960 expected below.
        eg::Stage::instance().setFrameSize({1080.0f, 1920.0f});
    }
    void TearDown() override {
        // The log is closed before the folder that holds its file is removed.
        log_.reset();
        logDir_.reset();
    }
    // A failed assertion here leaves only this helper, not the test that called it, though the
    // test is still marked as failed.
    void launch() { ASSERT_TRUE(delegate_.applicationDidFinishLaunching()); }
    std::string logged() const { return log_->text(); }

    // Must stay the first member: members are built in order and destroyed in reverse, so the
    // context exists before the delegate and outlives it.
    eg::ScopedContext context_;
    TempDir writable_{"runtime-writable"};
    AppDelegate delegate_;
    std::unique_ptr<TempDir> logDir_;
    std::unique_ptr<LogCapture> log_;
};

}  // namespace

TEST(AppDelegate, DesignResolutionKeepsTheHeightAndWidensWideScreens) {
    // The height is fixed at 960 and the width follows the frame: 1536 / 2048 * 960 is 720. The
    // width does not go below 540: for 1080 by 2340 the ratio would give about 443, and 540 is
    // used. A landscape frame of 1920 by 1080 gives about 1706.7.
    const struct {
        eg::Size frame;
        eg::Size design;
    } cases[] = {
        {{1080, 1920}, {540, 960}},
        {{1536, 2048}, {720, 960}},
        {{1080, 2340}, {540, 960}},
        {{1920, 1080}, {1920.0f / 1080.0f * 960.0f, 960}},
    };
    for (const auto& c : cases) {
        eg::Size design = AppDelegate::designResolutionFor(c.frame);
        EXPECT_FLOAT_EQ(design.width, c.design.width) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(design.height, c.design.height);
    }
    // The contract with the renderer: clipping nodes draw through the stencil buffer.
    EXPECT_GE(AppDelegate().contextAttributes().stencil, 8);
}

TEST_F(GameRuntimeTest, LaunchCreatesTheSystemsInOrderThenLoadsRecordsAndAnnouncesTheLaunch) {
    // Music is on by default, so a value of false at the events below can only come from this
    // stored record.
    storeMusicOff();
    EventRecorder recorder({GameEvent::GE_LOGIN, GameEvent::GE_APP_FINISH_LAUNCHING});
    launch();

    const std::string text = logged();
    std::size_t at = 0;
    for (const char* line :
         {"DEBUG GameRuntime: Init: SDK facade", "DEBUG GameRuntime: Init: ad system",
          "DEBUG GameRuntime: Init: resource sync", "DEBUG GameRuntime: Init: tables",
          "DEBUG GameRuntime: Init: game controller", "DEBUG GameRuntime: Init: logic manager",
          "DEBUG GameRuntime: Init: player store", "DEBUG GameRuntime: Init: runtime data",
          "DEBUG GameRuntime: Init: trackers", "INFO GameRuntime: Game Did finish launching"}) {
        // Each search starts where the previous line was found, so a line that is present but too
        // early counts as missing.
        std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order in\n" << text;
        at = found;
    }
    EXPECT_EQ(recorder.events,
              (std::vector<int>{GameEvent::GE_LOGIN, GameEvent::GE_APP_FINISH_LAUNCHING}));
    // Already false at the login event, the first of the two, so the records were loaded before
    // either was sent.
    EXPECT_EQ(recorder.musicInMemory, (std::vector<bool>{false, false}))
        << "records are loaded before the launch is announced";

    std::shared_ptr<GameRuntime> runtime = GameRuntime::GetInstance();
    for (bool created :
         {runtime->getPluginAdSystem() != nullptr, runtime->getResSyncSystem() != nullptr,
          runtime->getLogicManager() != nullptr, runtime->getClientStoreData() != nullptr,
          runtime->getClientRuntimeData() != nullptr, runtime->getTrackManager() != nullptr,
          runtime->getGameCtrl() != nullptr}) {
        EXPECT_TRUE(created);
    }
    // The SDK must report purchases to the very object the logic manager owns, not to a second
    // instance.
    EXPECT_EQ(runtime->GetIAPListener(), runtime->getLogicManager()->getIAPLogic().get());
    EXPECT_EQ(runtime->CreateGameOptions(), nullptr);
}

TEST_F(GameRuntimeTest, LaunchSetsTheScreenAndRunsLoadingThenTheGameSceneOnTheFirstFrame) {
    launch();
    eg::Stage& stage = eg::Stage::instance();
    EXPECT_EQ(eg::Files::instance().searchPaths(),
              (std::vector<std::string>{"respub", "common_respub"}));
    EXPECT_EQ(stage.designSize(), eg::Size(540, 960));
    EXPECT_FLOAT_EQ(stage.frameInterval(), kFrame);
    EXPECT_FALSE(stage.showStats());
    // No frame has run yet, so the loading scene is still the one on stage.
    auto* loading = dynamic_cast<LoadingScene*>(runningLayer());
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(loading->childCount(), 1u);
    EXPECT_EQ(loading->children()[0]->childCount(), 3u) << "the picture of ccbs/loading.ccbi";
    // The dialogs belong to the game scene and do not exist while loading.
    EXPECT_FALSE(CCBDialogManager::IsInit());

    delegate_.mainLoop(AppDelegate::frameInterval());
    auto* game = dynamic_cast<GameScene*>(runningLayer());
    ASSERT_NE(game, nullptr) << "the first frame replaces the loading scene";
    EXPECT_EQ(ViewManager::GetInstance()->getGameScene(), game);
    EXPECT_EQ(CCBDialogManager::GetSceneRoot(), game->getRootNode());
    EXPECT_EQ(game->getRootNode()->contentSize(), eg::Size(540, 960));

    // With the frame above this makes 60, enough to catch a scene change that is scheduled for
    // later.
    for (int frame = 0; frame < 59; ++frame) {
        delegate_.mainLoop(AppDelegate::frameInterval());
    }
    // Compares the pointer, so a second GameScene put in place of the first would fail too.
    EXPECT_EQ(runningLayer(), game) << "the game scene is never replaced";
    EXPECT_NE(logged().find("INFO LoadingScene: LoadingScene::init, finished"), std::string::npos);
}

TEST_F(GameRuntimeTest, EachFrameRunsHostCallbacksBeforeTheGameMessages) {
    launch();
    eg::Stage& stage = eg::Stage::instance();
    // Gets the change from loading to game scene out of the way before the order of calls is
    // observed.
    stage.tick(kFrame);
    std::vector<std::string> calls;
    // run only queues the function, as the empty list after it shows. When it executes in the next
    // tick it adds a game message, and the message queue is handled after it in that same tick.
    CommonLogic::getInstance()->getEngineLogic()->run([&] {
        calls.push_back("host callback");
        GameRuntime::GetInstance()->getGameMessages().AddMessage(
            std::make_shared<QXCustomMessage>([&] { calls.push_back("message"); }));
    });
    EXPECT_TRUE(calls.empty());
    stage.tick(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"host callback", "message"}))
        << "a message posted by a host callback is handled in the same frame";
}

TEST_F(GameRuntimeTest, PurchaseReportFromAHostThreadTakesEffectInTheNextFrame) {
    launch();
    eg::Stage& stage = eg::Stage::instance();
    stage.tick(kFrame);
    std::thread host([] {
        GameRuntime::GetInstance()->getLogicManager()->getIAPLogic()->onIAPLocalFinished(
            "order-17", "coins_500");
    });
    // Once the thread has ended the report has certainly been made, so its absence from the log
    // shows that it is waiting and not merely late. It also means that the two threads never touch
    // the log at the same time.
    host.join();
    const char* granted =
        "the transaction [order-17] is finished locally. the player will get the product "
        "[coins_500].";
    EXPECT_EQ(logged().find(granted), std::string::npos);
    // The queued report is carried out here, on the thread that runs the frames.
    stage.tick(kFrame);
    EXPECT_NE(logged().find(granted), std::string::npos);
}

TEST_F(GameRuntimeTest, HostEntryPointReportsFromAHostThreadWaitForTheNextFrame) {
    // Before launch there is no game to receive the report. It is logged and dropped, not kept for
    // later.
    QXHostEntryPoints::didAdFinished("channel_simulated", 0, 0);
    EXPECT_NE(logged().find("didAdFinished arrived before the game started; it is dropped"),
              std::string::npos);
    launch();
    eg::Stage& stage = eg::Stage::instance();
    stage.tick(kFrame);
    struct Screen : OrvInterstitialAdListener {
        void onShowAdSucceeded(const std::string&, const std::string&,
                               const std::vector<int>&) override {}
        void onShowAdFailed(const std::string&) override {}
        void onTryLoadAd(const std::string&) override {}
        void onLoadAdSucceeded(const std::string&, int) override {}
        void onLoadAdFailed(const std::string&, const std::string&) override {}
        // Notes the thread and not just the call, because the listener has to be called on the
        // thread that runs the frames.
        void onPresentScreen() override { calls.push_back(std::this_thread::get_id()); }
        void onDismissScreen() override { calls.push_back(std::this_thread::get_id()); }
        std::vector<std::thread::id> calls;
    };
    // A local object would leave the SDK with a dangling pointer after the test.
    static Screen screen;  // the SDK keeps it
    OrvSDKUtil::getInstance()->SetInterstitialAdListener(&screen);
    std::thread host([] {
        // Four reports of different kinds are made from the host's thread, and none of them may
        // act before the tick below.
        QXHostEntryPoints::didCompleteTransactionLocally({"GPA.17", "coins_500", "{}"});
        QXHostEntryPoints::presentScreen();
        QXHostEntryPoints::dismissScreen();
        QXHostEntryPoints::didAdFinished("channel_simulated", 0, 0);
    });
    host.join();
    EXPECT_TRUE(screen.calls.empty());
    const char* granted =
        "the transaction [GPA.17] is finished locally. the player will get the product "
        "[coins_500].";
    const char* adFinished = "INFO AdLogic: !!Ad result : 0";
    EXPECT_EQ(logged().find(granted), std::string::npos);
    EXPECT_EQ(logged().find(adFinished), std::string::npos) << "the ad logic hears it in a frame";
    stage.tick(kFrame);
    EXPECT_NE(logged().find(granted), std::string::npos);
    EXPECT_NE(logged().find(adFinished), std::string::npos);
    // Exactly two calls, one for presenting and one for dismissing, both on this thread and not on
    // the host's.
    EXPECT_EQ(screen.calls, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

TEST_F(GameRuntimeTest, BackgroundSavesEveryRecordBeforeAnnouncingAndStopsTheFrames) {
    launch();
    eg::Stage& stage = eg::Stage::instance();
    stage.tick(kFrame);
    Json::Value changed;
    changed["SettingData"]["music"] = false;
    changed["SettingData"]["sound"] = true;
    // The change is now in memory but not in storage, so finding it in storage later proves that
    // going to the background saved it.
    GameRuntime::GetInstance()->getClientStoreData()->parse(changed);  // memory only
    EventRecorder recorder({GameEvent::GE_APP_ENTER_BACKGROUND});

    delegate_.applicationDidEnterBackground();
    // Stops the test if the event did not come, since the next check reads the first element.
    ASSERT_EQ(recorder.events, (std::vector<int>{GameEvent::GE_APP_ENTER_BACKGROUND}));
    // Captured while the event was being sent, so the save came before the announcement. The
    // record is written whole, with the fields that were not part of the change as well.
    EXPECT_EQ(recorder.storedSettings[0],
              "{\"analytics\":true,\"music\":false,\"notification\":false,\"sound\":true}\n");
    EXPECT_FALSE(stage.isAnimating());
    EXPECT_NE(logged().find("INFO GameRuntime: Game Did enter Background"), std::string::npos);
}

TEST_F(GameRuntimeTest, ForegroundBeforeTheGameSceneIsIgnored) {
    // No tick follows the launch, so the loading scene is still running when the foreground call
    // comes.
    launch();
    EventRecorder recorder({GameEvent::GE_LOGIN, GameEvent::GE_APP_ENTER_FOREGROUND});
    storeMusicOff();
    delegate_.applicationDidEnterBackground();
    delegate_.applicationWillEnterForeground();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(GameRuntime::GetInstance()->getClientStoreData()->getSettingData()->isMusic())
        << "records are not reloaded";
    EXPECT_EQ(logged().find("Game will enter foreground"), std::string::npos);
    // Only the game's part of the return is skipped; the delegate still restarts the frames.
    EXPECT_TRUE(eg::Stage::instance().isAnimating()) << "frames run again";
}

TEST_F(GameRuntimeTest, ForegroundReloadsRecordsThenAnnouncesLoginAndForeground) {
    launch();
    eg::Stage& stage = eg::Stage::instance();
    stage.tick(kFrame);
    delegate_.applicationDidEnterBackground();
    // Written after the background call, because that call saves the records and would overwrite
    // this one.
    storeMusicOff();
    // Created after the launch, so the login event sent then is not in the list; the one recorded
    // comes from the return.
    EventRecorder recorder({GameEvent::GE_LOGIN, GameEvent::GE_APP_ENTER_FOREGROUND});

    delegate_.applicationWillEnterForeground();
    EXPECT_EQ(recorder.events,
              (std::vector<int>{GameEvent::GE_LOGIN, GameEvent::GE_APP_ENTER_FOREGROUND}));
    // False at both events, so the records were read again before the login was announced.
    EXPECT_EQ(recorder.musicInMemory, (std::vector<bool>{false, false}));
    EXPECT_TRUE(stage.isAnimating());
    EXPECT_NE(logged().find("INFO GameRuntime: Game will enter foreground"), std::string::npos);
}

TEST_F(GameRuntimeTest, TheGameSceneHasItsDialogFurnitureAndShowingTheGameAnnouncesIt) {
    launch();
    delegate_.mainLoop(AppDelegate::frameInterval());
    auto* game = dynamic_cast<GameScene*>(runningLayer());
    ASSERT_NE(game, nullptr);
    EXPECT_NE(CCBDialogManager::GetWaitingLayer(), nullptr);
    EXPECT_NE(CCBDialogManager::GetTipLayer(), nullptr);
    ViewManager* views = ViewManager::GetInstance();
    EXPECT_TRUE(views->isGameShown()) << "the game scene opens the player's current level";
    ASSERT_NE(GameRuntime::GetInstance()->getGameCtrl()->getRunningPuzzle(), nullptr);
    // A player without saved records starts at level 1.
    EXPECT_EQ(GameRuntime::GetInstance()->getGameCtrl()->getRunningPuzzle()->getLevel(), 1);

    // Listens only from here on, so events sent while the scene opened are not counted.
    EventRecorder recorder({GameEvent::GE_GAME_BEGIN, GameEvent::GE_GAME_END});
    // Hides the layer directly, without hideGame, so that showGame has something to undo and no
    // end event is sent.
    game->getGameLayer()->setVisible(false);
    views->showGame();
    EXPECT_TRUE(views->isGameShown());
    EXPECT_TRUE(game->getGameLayer()->isVisible());
    views->hideGame();
    EXPECT_FALSE(views->isGameShown());
    // One event for each call, in the order of the calls.
    EXPECT_EQ(recorder.events,
              (std::vector<int>{GameEvent::GE_GAME_BEGIN, GameEvent::GE_GAME_END}));
}
