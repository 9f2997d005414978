#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "host/AnalyticsLog.h"
#include "host/HostOptions.h"
#include "host/HostPaths.h"
#include "host/NotificationLog.h"
#include "host/SimulatedAdNetwork.h"
#include "host/SimulatedStore.h"
#include "host/StoreConfirmPanel.h"
#include "host/UrlOpener.h"
#include "libOrvSDK/platform/OrvHost.h"

// The host application on a Linux desktop: what a phone would offer the game, built from
// what a desktop has. Purchases go to a simulated store and interstitials to a simulated ad
// network, both reporting from their own threads through the host entry points (in a window,
// the store asks the player first);
// notifications are written to a log in the writable directory; web and mail addresses open
// with the desktop's opener; the player id is a random id kept per installation; the calls on
// the outside analytics services go to a log in the writable directory (unless turned off).
class DesktopHost : public OrvHost {
public:
    // The store that "GetIapPlatform" names, and its product pages.
    static constexpr const char* kIapPlatform = "GooglePlay";
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* kNotificationLogName = "notifications.log";

    struct Options {
        std::string dataDir;
        // Seeds the store's order ids and receipts.
        std::uint64_t seed = 0;
        // False for headless runs: addresses are not opened, only noted in the log.
        bool openUrls = true;
        // Puts the interstitial placeholder over the running scene.
        bool showPlaceholder = true;
        SimulatedStore::Script store;
        // Each purchase first asks the player in a panel over the scene (windowed runs).
        bool confirmPurchases = false;
        std::chrono::milliseconds adShowTime{3000};
        std::string opener = "xdg-open";
        // The analytics services' calls are kept in the analytics log.
        bool analytics = true;
    };

    // The host a run of the game with this command line gets.
    static Options optionsFor(const HostOptions& command, const HostPaths& paths);

    explicit DesktopHost(Options options);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Becomes the game's host, sends the SDK's log to the game's log and registers the ad
    // channel; call before the game launches.
    void start();

    // The shop table's products under their store identifiers. Game thread, tables loaded.
    static SimulatedStore::Catalogue shopCatalogue();

    SimulatedStore& store() { return store_; }
    SimulatedAdNetwork& adNetwork() { return adNetwork_; }

    std::optional<std::string> getIAPPlatform() override;
    bool rateApp() override;
    bool openAppInStoreByPackageName(const std::string& package) override;
    bool contactUS(const std::string& address, const std::string& subject,
                   const std::string& body) override;
    bool scheduleLocalNotification(const std::map<int, std::string>& notifications) override;
    bool openUrl(const std::string& url) override;
    OrvAnalyticsSink* analyticsSink() override;
    bool logFacebookEvent(const std::string& name, const std::string& parametersJson) override;
    // There is no deferred deep link on the desktop: the request is noted and never answered.
    bool fetchDeferredDeepLink() override;
    std::optional<std::string> getUniqueId() override;
    std::optional<std::string> generateGUID() override;
    std::optional<OrvPackageInfo> fetchPackageInfo() override;
    bool initAdMob(int floorMode, const std::vector<std::string>& interstitialIds,
                   const std::vector<std::string>& bannerIds) override;
    bool loadAD() override;
    bool showAdByChannel(const std::string& channel, int slot, const std::string& text) override;
    bool showAdWhenReady(const std::string& channel, int slot, const std::string& text) override;
    bool showBannerAdByChannel(const std::string& channel, bool top, bool visible) override;
    bool hideBannerAdByChannel(const std::string& channel) override;
    bool trackEvent(const std::string& name,
                    const std::map<std::string, std::string>& values) override;
    bool getProductsInfo(const std::vector<std::string>& identifiers) override;
    bool purchase(const std::string& identifier) override;

private:
    void openAddress(const std::string& url);

    Options options_;
    UrlOpener opener_;
    NotificationLog notifications_;
    std::unique_ptr<AnalyticsLog> analytics_;
    std::string installId_;
    SimulatedStore store_;
    // After the store: its open question holds the store's answer.
    StoreConfirmPanel confirmPanel_;
    SimulatedAdNetwork adNetwork_;
};
