#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "host/AdPlaceholder.h"
#include "host/BannerView.h"
#include "host/DelayedWorker.h"

// An interstitial and banner network for the desktop, where there is none: one ad channel,
// always filled once loading was asked for, an interstitial that covers the scene with a
// placeholder for a few seconds (or until the player closes it), and a banner strip. Like a
// real network it reports from its own thread: the screen being covered and uncovered, and
// the ad's outcome.
class SimulatedAdNetwork {
public:
    // The one channel this network offers.
    static constexpr const char* kChannel = "channel_simulated";
    static constexpr int kWeight = 1;

    // Outcomes it reports: shown, or not shown (not loaded, another ad on screen, unknown
    // channel).
    static constexpr int kShown = 0;
    static constexpr int kNotShown = 1;

    // Where the reports go. `registerChannel` is called on the caller's thread; the others on
    // the network's thread.
    struct Reports {
        std::function<bool(const std::string& name, int weight, bool crossPromotion)>
            registerChannel;
        std::function<void(const std::string& channel, int result, int slot)> finished;
        std::function<void()> presented;
        std::function<void()> dismissed;
    };

    // `placeholder` and `bannerView` (each may be null) are shown and hidden on the game
    // thread: hiding after the ad's time goes through `toGameThread`.
    SimulatedAdNetwork(Reports reports, std::unique_ptr<AdPlaceholder> placeholder,
                       std::unique_ptr<BannerView> bannerView,
                       std::function<void(std::function<void()>)> toGameThread,
                       std::chrono::milliseconds showTime);

    // Registers the channel with the game.
    void start();
    void load();
    // Shows an interstitial of `channel`; with `whenReady` a missing ad is loaded first.
    void show(const std::string& channel, int slot, bool whenReady);
    // The interstitial on screen closes now, as shown. Game thread.
    void closeNow();
    void showBanner();
    void hideBanner();
    bool isBannerShown() const;
    void waitUntilIdle() { worker_.waitUntilIdle(); }

private:
    // Ends the interstitial `showing` (its number); false when it already ended.
    bool endShowing(int showing);
    void hideIfCurrent(int showing);
    void reportPresented(int showing);
    void reportClosed(int slot);

    Reports reports_;
    std::unique_ptr<AdPlaceholder> placeholder_;
    std::unique_ptr<BannerView> bannerView_;
    std::function<void(std::function<void()>)> toGameThread_;
    std::chrono::milliseconds showTime_;
    mutable std::mutex mutex_;
    bool loaded_ = false;
    bool showing_ = false;
    bool presented_ = false;
    int showingSlot_ = 0;
    int generation_ = 0;  // the number of the interstitial last shown
    bool banner_ = false;
    // Last, so the thread stops before what it uses goes away.
    DelayedWorker worker_;
};
