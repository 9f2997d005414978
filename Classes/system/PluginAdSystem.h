#pragma once

#include <memory>
#include <string>

class PluginRewardedVideoListener;

// The game's wrapper of the engine's rewarded-video plug-in: it keeps a video loaded (a check
// every few seconds), shows it on request and turns the plug-in's reports into the three the
// game cares about. A reward is only passed on once the video has closed, so the game never
// pays while the video still covers the screen, and a video closed without a reward report
// pays nothing. Without a plug-in (or before `init`) no video is ever ready. Main thread.
class PluginAdSystem {
public:
    // The plug-in's name of the one ad this game shows.
    static constexpr const char* kRewardedAd = "Rewarded";
    // Seconds between two checks that a video is loaded.
    static constexpr float kReloadInterval = 5.0f;

    static std::shared_ptr<PluginAdSystem> create();
    ~PluginAdSystem();
    PluginAdSystem(const PluginAdSystem&) = delete;
    PluginAdSystem& operator=(const PluginAdSystem&) = delete;

    // Once per process: a second listener is a programming error and stops the process.
    void setListener(PluginRewardedVideoListener* listener);
    // Initialises the plug-in for `appId` and takes its reports.
    void init(const std::string& appId);

    bool isRewardedVideoReady() const;
    bool isVideoPlaying() const { return m_bVideoPlaying; }
    void showRewardedVideo();
    // Asks the plug-in to load a video unless one is ready or playing.
    void reloadRewardedVideoAd();
    void update(float dt);

    // The plug-in's reports about the rewarded video.
    void videoBegin();
    void videoEnd();
    void reward();

private:
    class AdMobListener;

    PluginAdSystem();

    PluginRewardedVideoListener* m_pListener = nullptr;
    std::unique_ptr<AdMobListener> m_pAdMobListener;
    bool m_bRewardPending = false;
    bool m_bVideoPlaying = false;
    float m_fReloadTimer = 0.0f;
};
