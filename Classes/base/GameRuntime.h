#pragma once

#include <memory>

#include "base/QXGameMessages.h"
#include "libOrvSDK/core/OrvSDKUtilListener.h"

class ClientRuntimeData;
class ClientStoreData;
class GameCtrl;
class LogicManager;
class PluginAdSystem;
class ResSyncSystem;
class TrackManager;

// The spine of the game: the one owner of every long-lived system, created in a fixed order
// when the application has finished launching and alive until the process ends. Other code
// reaches a system through it and keeps the pointer only for one call. It also carries the
// application's launch, background, foreground and per-frame work. Main thread only, except
// that host threads may add to the message queue.
class GameRuntime : public OrvSDKUtilListener {
public:
    // The runtime; the first call creates it and creates every system.
    static std::shared_ptr<GameRuntime> GetInstance();

    ~GameRuntime() override;
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // What the SDK facade asks of the game.
    OrvGameOptions* CreateGameOptions() override;
    OrvPaymentChannelInfo* GetPaymentChannelInfo(OrvPaymentChannelTypes type) override;
    orvsdk::OrvIAPListener* GetIAPListener() override;
    OrvAdListener* GetAdListener() override;

    // Creates the systems; true on success.
    bool Init();
    // Creates the controllers and the player store.
    void initControllers();

    void DidFinishLaunching();
    void WillEnterForeground();
    void DidEnterBackground();
    // The process is about to end normally: every record is saved and the local store
    // closed, which folds its write-ahead log back into the one database file.
    void WillTerminate();
    // Per-frame work on the main thread; `dt` in seconds.
    void Update(float dt);
    // Opens the first screen once the game scene is on stage.
    void onEnterGameScene();
    void RegisterLocalNotifications();
    void ClearLocalNotifications();

    QXGameMessages& getGameMessages() { return m_gameMessages; }
    std::shared_ptr<PluginAdSystem> getPluginAdSystem() const { return m_pluginAdSystem; }
    std::shared_ptr<ResSyncSystem> getResSyncSystem() const { return m_resSyncSystem; }
    std::shared_ptr<LogicManager> getLogicManager() const { return m_logicManager; }
    std::shared_ptr<ClientStoreData> getClientStoreData() const { return m_clientStoreData; }
    std::shared_ptr<ClientRuntimeData> getClientRuntimeData() const { return m_clientRuntimeData; }
    std::shared_ptr<TrackManager> getTrackManager() const { return m_trackManager; }
    std::shared_ptr<GameCtrl> getGameCtrl() const { return m_gameCtrl; }

private:
    GameRuntime();
    void showStoreNotice();

    QXGameMessages m_gameMessages;
    std::shared_ptr<PluginAdSystem> m_pluginAdSystem;
    std::shared_ptr<ResSyncSystem> m_resSyncSystem;
    std::shared_ptr<LogicManager> m_logicManager;
    std::shared_ptr<ClientStoreData> m_clientStoreData;
    std::shared_ptr<ClientRuntimeData> m_clientRuntimeData;
    std::shared_ptr<TrackManager> m_trackManager;
    std::shared_ptr<GameCtrl> m_gameCtrl;
};
