#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvAdController.h"
#include "libOrvSDK/core/OrvPackageInfo.h"
#include "libOrvSDK/platform/OrvPlatformUtilDesktop.h"

class OrvAdListener;
class OrvGameOptions;
class OrvInterstitialAdListener;
class OrvSDKUtilListener;

namespace orvsdk {
class OrvIAPListener;
class OrvIapHandler;
}  // namespace orvsdk

// The maker's SDK facade: what the game asks of the host for ads, identifiers, the app's
// version and analytics, with the ad controller that picks the interstitial channel and the
// purchase handler. It holds no game logic: each operation calls the host once (through the
// platform implementation) and answers what the host said. Game thread, except where noted.
class OrvSDKUtil {
public:
    // The banner channel of the AdMob network.
    static constexpr const char* kAdmobChannel = "channel_admob";
    // Results of a finished interstitial.
    static constexpr int kResultShown = 0;
    static constexpr int kResultNotShown = 1;
    static constexpr int kResultNoChannel = 2;

    static OrvSDKUtil* getInstance();

    // Keeps the listener and its game options, fetches the package info once and connects the
    // purchase handler. A null listener does nothing.
    void Init(OrvSDKUtilListener* listener);

    // Any thread.
    OrvSDKUtilListener* GetListener() const { return listener_.load(); }
    // The listener's purchase and ad listeners, or null (no listener, or none yet).
    orvsdk::OrvIAPListener* GetIAPListener() const;
    OrvAdListener* GetAdListener() const;

    const OrvPackageInfo& GetPackageInfo() const { return packageInfo_; }
    std::string GetUniqueUserId() const;
    std::string GenerateGUID() const;

    void SetEnableAD(bool enabled);
    void initAdMob(int floorMode, const std::vector<std::string>& interstitialIds,
                   const std::vector<std::string>& bannerIds);
    // Asks the host to start loading an interstitial.
    void PrepareAD();
    // Shows an interstitial of a picked channel; with none, the ad listener hears at once
    // that the ad finished with result 2, and with a host that cannot show it, result 1.
    void ShowAD(int slot, const std::string& text);
    void ShowADWhenReady(int slot, const std::string& text);
    void ShowBannerAdByAdmob(bool top, bool visible);
    void HideBannerAdByAdmob();
    void TrackEvent(const std::string& name, const std::map<std::string, std::string>& values);

    // Keeps the first listener it is given; later ones are ignored.
    void SetInterstitialAdListener(OrvInterstitialAdListener* listener);
    // Any thread.
    OrvInterstitialAdListener* GetInterstitialAdListener() const {
        return interstitialListener_.load();
    }

    OrvAdController& GetAdController() { return adController_; }
    // Never null: a null handler stands in until a store is connected.
    orvsdk::OrvIapHandler* GetIAPHandler() const { return iapHandler_.get(); }

private:
    OrvSDKUtil();
    void initPlatformUtil();
    void showAd(int slot, const std::string& text, bool whenReady);
    void reportAdFinished(const std::string& channel, int slot, int result);

    std::atomic<OrvSDKUtilListener*> listener_{nullptr};
    OrvGameOptions* gameOptions_ = nullptr;
    OrvPackageInfo packageInfo_;
    std::unique_ptr<OrvPlatformUtilDesktop> platformUtil_;
    OrvAdController adController_;
    std::unique_ptr<orvsdk::OrvIapHandler> iapHandler_;
    std::atomic<OrvInterstitialAdListener*> interstitialListener_{nullptr};
};
