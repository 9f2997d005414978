/*
 * Creates the game's long-lived systems in a fixed order and turns the application's launch,
 * foreground, background, frame and exit calls into work on them. GetInstance builds the runtime
 * on first use through Init and initControllers, and DidFinishLaunching then loads the player
 * records. Going to the background saves those records and coming back loads them again. The
 * lifecycle methods use the system pointers without null checks, so they must run after Init has
 * finished.
 */
#include "base/GameRuntime.h"

#include <cstdlib>

#include "audio/QXAudioManager.h"
#include "base/FatalAssert.h"
#include "base/GameEvent.h"
#include "base/Logger.h"
#include "base/QXClock.h"
#include "common/CommonLogic.h"
#include "common/LocalStorageLogic.h"
#include "engine/core/Context.h"
#include "game/GameCtrl.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "libOrvSDK/platform/OrvHost.h"
#include "logic/AdLogic.h"
#include "logic/DailyBonusLogic.h"
#include "logic/DailyChallengeLogic.h"
#include "logic/GuideLogic.h"
#include "logic/IAPLogic.h"
#include "logic/LocalNotificationLogic.h"
#include "logic/LogicManager.h"
#include "logic/UserInitLogic.h"
#include "logic/VersionUpdateLogic.h"
#include "store/ClientRuntimeData.h"
#include "store/ClientStoreData.h"
#include "store/StoreNotice.h"
#include "system/PluginAdSystem.h"
#include "system/ResSyncSystem.h"
#include "table/CTableSystem.h"
#include "table/TableManager.h"
#include "track/TrackManager.h"
#include "view/common/CCBDialogManager.h"
#include "view/common/ViewManager.h"

namespace {

const Logger& logger() {
    static const Logger instance("GameRuntime");
    return instance;
}

// Fits plain ids only, since it builds a bare GameEvent with no payload. The result is dropped
// because an event without subscribers is normal here.
void dispatch(GameEvent::Type type) {
    GameEvent::dispatch(GameEvent(type));
}

// What the trackers reported to the outside analytics services is made durable, as the
// records are.
void flushAnalytics() {
    // Both the host and its sink are optional; without either one there is nothing to flush.
    OrvHost* host = OrvHost::Installed();
    if (OrvAnalyticsSink* sink = host != nullptr ? host->analyticsSink() : nullptr) {
        sink->flush();
    }
}

}  // namespace

namespace {

// The runtime of the current engine context.
struct RuntimeSlot {
    std::shared_ptr<GameRuntime> runtime;
};

}  // namespace

// The slot belongs to the current engine context, so another context gets a runtime of its own. A
// nested call made while Init is running returns the same, half-built runtime, whose getters still
// give null for systems not yet created.
std::shared_ptr<GameRuntime> GameRuntime::GetInstance() {
    std::shared_ptr<GameRuntime>& s_instance = eg::Context::current().get<RuntimeSlot>().runtime;
    if (!s_instance) {
        // Kept before Init runs, so that systems created by Init can already reach the runtime.
        s_instance.reset(new GameRuntime());
        if (!s_instance->Init()) {
            QX_FATAL("Could not initialize GameRuntime...");
        }
    }
    return s_instance;
}

GameRuntime::GameRuntime() = default;

GameRuntime::~GameRuntime() = default;

OrvGameOptions* GameRuntime::CreateGameOptions() {
    return nullptr;
}

OrvPaymentChannelInfo* GameRuntime::GetPaymentChannelInfo(OrvPaymentChannelTypes) {
    return nullptr;
}

orvsdk::OrvIAPListener* GameRuntime::GetIAPListener() {
    // The SDK facade receives this object at the start of Init, before the logic manager exists,
    // so a request that early gets null. The raw pointer hands over no ownership.
    return m_logicManager ? m_logicManager->getIAPLogic().get() : nullptr;
}

OrvAdListener* GameRuntime::GetAdListener() {
    return m_logicManager ? m_logicManager->getAdLogic().get() : nullptr;
}

bool GameRuntime::Init() {
    // The seed depends only on the clock, so a run with a fixed clock starts with the same drand48
    // sequence each time.
    srand48(static_cast<long>(QXClock::now()) * 12345);
    logger().debug("Init: SDK facade");
    OrvSDKUtil::getInstance()->Init(this);
    logger().debug("Init: ad system");
    m_pluginAdSystem = PluginAdSystem::create();
    logger().debug("Init: resource sync");
    m_resSyncSystem = ResSyncSystem::create();
    // Must come before the tables are first requested below, so that they are read from the
    // resources just switched in. That is why the result can be ignored here, while
    // WillEnterForeground needs it to decide on a reload.
    m_resSyncSystem->switchToNewIfNeed();
    logger().debug("Init: tables");
    TableManager::getInstance();
    initControllers();
    return true;
}

void GameRuntime::initControllers() {
    logger().debug("Init: game controller");
    m_gameCtrl = GameCtrl::create();
    logger().debug("Init: logic manager");
    m_logicManager = LogicManager::create();
    // init() runs after the member is assigned, so logic code can reach the manager through the
    // runtime. The player store, runtime data and trackers are created later, and their getters
    // still return null during this call.
    m_logicManager->init();
    logger().debug("Init: player store");
    m_clientStoreData = ClientStoreData::create();
    logger().debug("Init: runtime data");
    m_clientRuntimeData = ClientRuntimeData::create();
    logger().debug("Init: trackers");
    m_trackManager = TrackManager::create();
}

void GameRuntime::DidFinishLaunching() {
    logger().info("Game Did finish launching");
    // No screen may be up yet, so the notice is only recorded here; showStoreNotice displays it
    // from a later Update.
    if (CommonLogic::getInstance()->getLocalStorageLogic()->isFallback()) {
        StoreNotice::shared().storeInMemory();
    }
    // The order matters: records are loaded first, the default values are set up on top of them,
    // and only then do the events go out, so handlers see complete player data.
    m_clientStoreData->loadAll();
    m_logicManager->getUserInitLogic()->setUpDefaultValue();
    dispatch(GameEvent::GE_LOGIN);
    dispatch(GameEvent::GE_APP_FINISH_LAUNCHING);
}

void GameRuntime::WillEnterForeground() {
    // Before the dialog manager is up the whole call is skipped, including the reload of records
    // and both events.
    if (!CCBDialogManager::IsInit()) {
        return;
    }
    logger().info("Game will enter foreground");
    if (m_resSyncSystem->switchToNewIfNeed()) {
        TableManager::getInstance()->reload();
        // The guide's levels come from the guide table just switched in.
        m_logicManager->getGuideLogic()->init();
    }
    QXAudioManager::resumeMusic();
    ClearLocalNotifications();
    // Reads back what DidEnterBackground saved. It comes before the version and daily bonus checks
    // and the events, so that they work on the loaded records.
    m_clientStoreData->loadAll();
    m_logicManager->getVersionUpdateLogic()->check();
    m_logicManager->getDailyBonusLogic()->check();
    m_resSyncSystem->downloadIfNeed();
    dispatch(GameEvent::GE_LOGIN);
    dispatch(GameEvent::GE_APP_ENTER_FOREGROUND);
}

void GameRuntime::DidEnterBackground() {
    logger().info("Game Did enter Background");
    QXAudioManager::pauseMusic();
    RegisterLocalNotifications();
    // Saving precedes the checkpoint below, so the log being copied already contains these
    // records.
    m_clientStoreData->saveAll();
    // While the app is away the log is copied into the database, off the main thread.
    CommonLogic::getInstance()->getLocalStorageLogic()->checkpointLog();
    dispatch(GameEvent::GE_APP_ENTER_BACKGROUND);
    // Flushed after the event, so that whatever its handlers report to analytics is included.
    flushAnalytics();
}

void GameRuntime::WillTerminate() {
    logger().info("Game will terminate");
    m_clientStoreData->saveAll();
    flushAnalytics();
    Singleton<CTableSystem>::GetInstancePtr()->DropPendingLoads();
    // Must stay last, because saveAll above still needs the open local store.
    CommonLogic::getInstance()->getLocalStorageLogic()->free();
}

void GameRuntime::Update(float dt) {
    // Messages go first, so results from host threads are applied before the waiting layer, the
    // ads and the store notice are updated in the same frame.
    m_gameMessages.HandleMessages();
    CCBDialogManager::UpdateWaitingLayer(dt);
    m_pluginAdSystem->update(dt);
    showStoreNotice();
}

// What the store has to tell the player (a damaged record kept aside, saves failing), once a
// screen is up to show it.
void GameRuntime::showStoreNotice() {
    // Returning before takeTip leaves the notice with the store, so one raised during launch is
    // not lost while no screen can show it.
    if (!CCBDialogManager::IsInit()) {
        return;
    }
    const std::string tip = StoreNotice::shared().takeTip();
    if (!tip.empty()) {
        CCBDialogManager::showTipLayer(tip);
    }
}

void GameRuntime::onEnterGameScene() {
    OrvSDKUtil::getInstance()->PrepareAD();
    m_resSyncSystem->downloadIfNeed();
    // A beginner goes straight into the current level; once the daily challenge is open the
    // game starts on the main screen.
    if (m_logicManager->getDailyChallengeLogic()->isUnlocked()) {
        ViewManager::GetInstance()->showMain();
    } else {
        m_gameCtrl->startPuzzle();
    }
    // The same two checks run on each return to the foreground; here they follow the choice of the
    // first screen.
    m_logicManager->getVersionUpdateLogic()->check();
    m_logicManager->getDailyBonusLogic()->check();
}

void GameRuntime::RegisterLocalNotifications() {
    m_logicManager->getLocalNotificationLogic()->reg();
}

void GameRuntime::ClearLocalNotifications() {
    m_logicManager->getLocalNotificationLogic()->clear();
}
