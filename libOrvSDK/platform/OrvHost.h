#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvPackageInfo.h"
#include "libOrvSDK/platform/OrvAnalyticsSink.h"

// The host application as the game sees it: every operation the game asks of the platform it
// runs on (store, ads, notifications, browser, mail, identifiers, version). A host overrides
// exactly the operations it offers; the base class offers none, and an operation the host does
// not offer answers false (or no value), so the caller falls back to its own "not available"
// behaviour instead of failing. The host installs itself once, before the game launches.
// Operations are called on the game thread; reports go back through the host entry points.
class OrvHost {
public:
    virtual ~OrvHost() = default;

    // Installs the host (null removes it). Safe to read from any thread.
    static void Install(OrvHost* host);
    // The installed host, or null.
    static OrvHost* Installed();

    // ---- the game's own requests --------------------------------------------------------
    // The store's name: "GooglePlay", "Amazon" or "ios".
    virtual std::optional<std::string> getIAPPlatform();
    // Opens the app's rating page.
    virtual bool rateApp();
    // Opens the store page of `package` (a package name or an https address).
    virtual bool openAppInStoreByPackageName(const std::string& package);
    // Opens a mail composer filled in with the three texts.
    virtual bool contactUS(const std::string& address, const std::string& subject,
                           const std::string& body);
    // Replaces every scheduled notification with `notifications` (delay in seconds → text);
    // an empty map clears them.
    virtual bool scheduleLocalNotification(const std::map<int, std::string>& notifications);
    // Opens a web page; the game only ever passes https addresses.
    virtual bool openUrl(const std::string& url);
    // Where the outside analytics services' calls go; null when the host takes none (the
    // player or the command line turned analytics off).
    virtual OrvAnalyticsSink* analyticsSink();
    // One Facebook app event; `parametersJson` is a JSON object of its parameters.
    virtual bool logFacebookEvent(const std::string& name, const std::string& parametersJson);
    // Looks up the install's deferred deep link; the host reports it later through the host
    // entry point of the common library.
    virtual bool fetchDeferredDeepLink();

    // ---- the SDK's requests -------------------------------------------------------------
    // The identifier of this installation, the player's id towards the server.
    virtual std::optional<std::string> getUniqueId();
    // A fresh unique id text.
    virtual std::optional<std::string> generateGUID();
    virtual std::optional<OrvPackageInfo> fetchPackageInfo();
    virtual bool initAdMob(int floorMode, const std::vector<std::string>& interstitialIds,
                           const std::vector<std::string>& bannerIds);
    // Starts loading an interstitial.
    virtual bool loadAD();
    // Shows an interstitial of `channel` at once; the host later reports it finished.
    virtual bool showAdByChannel(const std::string& channel, int slot, const std::string& text);
    // Shows an interstitial of `channel` as soon as one is loaded.
    virtual bool showAdWhenReady(const std::string& channel, int slot, const std::string& text);
    virtual bool showBannerAdByChannel(const std::string& channel, bool top, bool visible);
    virtual bool hideBannerAdByChannel(const std::string& channel);
    virtual bool trackEvent(const std::string& name,
                            const std::map<std::string, std::string>& values);
    // Asks the store for these products; the host later reports what it found.
    virtual bool getProductsInfo(const std::vector<std::string>& identifiers);
    // Runs the store's purchase flow; the host later reports the transaction.
    virtual bool purchase(const std::string& identifier);
};
