/*
 * Joins the game's listener, the desktop platform layer, the ad controller and the purchase
 * handler behind one object per engine context. Init connects the game and tries to replace the
 * null purchase handler with the real one. Interstitials go from the weighted channel pick to the
 * platform layer, and a request that fails on the way is reported to the ad listener at once. Most
 * other calls pass straight to the platform layer.
 */
#include "libOrvSDK/core/OrvSDKUtil.h"

#include "engine/core/Context.h"
#include "libOrvSDK/core/NullOrvIapHandler.h"
#include "libOrvSDK/core/OrvAdListener.h"
#include "libOrvSDK/core/OrvIapHandler.h"
#include "libOrvSDK/core/OrvLog.h"
#include "libOrvSDK/core/OrvSDKUtilListener.h"

namespace {

constexpr int kInfo = 1;
constexpr int kWarn = 2;

}  // namespace

OrvSDKUtil* OrvSDKUtil::getInstance() {
    return &eg::Context::current().get<OrvSDKUtil>([] { return new OrvSDKUtil(); });
}

// Starting with the null handler means a purchase handler exists even before Init runs.
OrvSDKUtil::OrvSDKUtil() : iapHandler_(std::make_unique<orvsdk::NullOrvIapHandler>()) {
    initPlatformUtil();
}

void OrvSDKUtil::initPlatformUtil() {
    platformUtil_ = std::make_unique<OrvPlatformUtilDesktop>();
}

void OrvSDKUtil::Init(OrvSDKUtilListener* listener) {
    // A null listener leaves the options, package details and purchase handler as they were.
    if (listener == nullptr) {
        return;
    }
    listener_.store(listener);
    gameOptions_ = listener->CreateGameOptions();
    packageInfo_ = platformUtil_->FetchPackageInfo();
    OrvLog(kInfo, "Fetch package info with version name %s, version code %s",
           packageInfo_.versionName.c_str(), packageInfo_.versionCode.c_str());
    auto handler = std::make_unique<orvsdk::OrvIapHandler>();
    // The new handler is initialised before it takes over, so one without a host behind it is
    // never installed.
    if (handler->Initialize()) {
        iapHandler_ = std::move(handler);
    } else {
        OrvLog(kWarn, "IAP Handler initialize failed");
        // Set again rather than left alone, so a repeated Init that finds no host also drops a
        // real handler from an earlier one.
        iapHandler_ = std::make_unique<orvsdk::NullOrvIapHandler>();
    }
}

// Null before Init has stored a listener, so callers have to check.
orvsdk::OrvIAPListener* OrvSDKUtil::GetIAPListener() const {
    OrvSDKUtilListener* listener = GetListener();
    return listener != nullptr ? listener->GetIAPListener() : nullptr;
}

OrvAdListener* OrvSDKUtil::GetAdListener() const {
    OrvSDKUtilListener* listener = GetListener();
    return listener != nullptr ? listener->GetAdListener() : nullptr;
}

std::string OrvSDKUtil::GetUniqueUserId() const {
    return platformUtil_->GetUniqueId();
}

std::string OrvSDKUtil::GenerateGUID() const {
    return platformUtil_->GenerateGUID();
}

void OrvSDKUtil::SetEnableAD(bool enabled) {
    adController_.SetEnabled(enabled);
    OrvLog(kInfo, "%s, Ad is now set to %s", __func__, enabled ? "enabled" : "disabled");
}

void OrvSDKUtil::initAdMob(int floorMode, const std::vector<std::string>& interstitialIds,
                           const std::vector<std::string>& bannerIds) {
    platformUtil_->InitAdMob(floorMode, interstitialIds, bannerIds);
}

void OrvSDKUtil::PrepareAD() {
    platformUtil_->LoadAD();
}

void OrvSDKUtil::ShowAD(int slot, const std::string& text) {
    showAd(slot, text, false);
}

void OrvSDKUtil::ShowADWhenReady(int slot, const std::string& text) {
    showAd(slot, text, true);
}

// Common path of both public calls; whenReady only selects the platform method. With ads disabled,
// a request for slot 3 gets no channel and ends in OnAdFinished with an empty name, slot 3 and
// kResultNoChannel.
void OrvSDKUtil::showAd(int slot, const std::string& text, bool whenReady) {
    std::shared_ptr<OrvAdChannel> channel = adController_.TryPickAvailableAdChannel();
    if (!channel) {
        reportAdFinished("", slot, kResultNoChannel);
        return;
    }
    const bool asked = whenReady ? platformUtil_->ShowAdWhenReady(channel->GetName(), slot, text)
                                 : platformUtil_->ShowAdByChannel(channel->GetName(), slot, text);
    // Only a refusal is reported here. Once the platform layer accepts, reporting as well would
    // run the game's continuation before the ad's real outcome is known.
    if (!asked) {
        reportAdFinished(channel->GetName(), slot, kResultNotShown);
    }
}

// No ad will come, so the caller hears at once and its continuation runs.
void OrvSDKUtil::reportAdFinished(const std::string& channel, int slot, int result) {
    if (OrvAdListener* listener = GetAdListener()) {
        listener->OnAdFinished(channel, slot, result);
    }
}

// Banners use a fixed channel, so neither the weighted pick nor the SetEnableAD switch affects
// them.
void OrvSDKUtil::ShowBannerAdByAdmob(bool top, bool visible) {
    platformUtil_->ShowBannerAdByChannel(kAdmobChannel, top, visible);
}

void OrvSDKUtil::HideBannerAdByAdmob() {
    platformUtil_->HideBannerAdByChannel(kAdmobChannel);
}

void OrvSDKUtil::TrackEvent(const std::string& name,
                            const std::map<std::string, std::string>& values) {
    platformUtil_->TrackEvent(name, values);
}

void OrvSDKUtil::SetInterstitialAdListener(OrvInterstitialAdListener* listener) {
    OrvInterstitialAdListener* none = nullptr;
    // Stores the listener only while the slot is empty: the first one stays, a later one is
    // ignored, and passing null does not remove it.
    interstitialListener_.compare_exchange_strong(none, listener);
}
