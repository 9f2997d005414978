/*
 * Forwards the SDK's calls to whichever host is installed at that moment and turns a missing host
 * or operation into a warning and a neutral answer. Operations that return data check an optional,
 * while those that answer yes or no go through one shared helper. The class keeps no state, so a
 * host installed later is used from the next call on.
 */
#include "libOrvSDK/platform/OrvPlatformUtilDesktop.h"

#include "libOrvSDK/core/OrvLog.h"
#include "libOrvSDK/platform/OrvHost.h"

namespace {

constexpr int kWarn = 2;

void logMissingMethod(const char* method) {
    OrvLog(kWarn, "Can not find method %s.%s", OrvPlatformUtilDesktop::kHostClass, method);
}

// Runs `call` on the installed host; false when there is none or it lacks the operation.
template <typename Call>
bool offered(Call call) {
    // The pointer is read once, so the check and the call use the same host even if another is
    // installed in between. False also covers a host that has the operation but answered false, so
    // the caller's log reads the same for both.
    OrvHost* host = OrvHost::Installed();
    return host != nullptr && call(*host);
}

}  // namespace

OrvPackageInfo OrvPlatformUtilDesktop::FetchPackageInfo() const {
    OrvHost* host = OrvHost::Installed();
    std::optional<OrvPackageInfo> info;
    if (host != nullptr) {
        info = host->fetchPackageInfo();
    }
    // Reached both with no host and with a host that lacks the operation; either way the caller
    // gets a default-built value, not an error.
    if (!info) {
        OrvLog(kWarn, "Can not find function %s in %s", "fetchPackageInfo", kHostClass);
        return {};
    }
    return *info;
}

std::string OrvPlatformUtilDesktop::GetUniqueId() const {
    OrvHost* host = OrvHost::Installed();
    std::optional<std::string> id = host != nullptr ? host->getUniqueId() : std::nullopt;
    // The warning depends on the value being absent, not on its text: an identifier that is
    // present but empty is returned without one.
    if (!id) {
        logMissingMethod("getUniqueId");
    }
    return id.value_or("");
}

std::string OrvPlatformUtilDesktop::GenerateGUID() const {
    OrvHost* host = OrvHost::Installed();
    std::optional<std::string> id = host != nullptr ? host->generateGUID() : std::nullopt;
    if (!id) {
        logMissingMethod("generateGUID");
    }
    return id.value_or("");
}

void OrvPlatformUtilDesktop::InitAdMob(int floorMode,
                                       const std::vector<std::string>& interstitialIds,
                                       const std::vector<std::string>& bannerIds) const {
    // Capturing by reference works here because the lambda runs before offered returns and is not
    // kept.
    if (!offered([&](OrvHost& h) { return h.initAdMob(floorMode, interstitialIds, bannerIds); })) {
        logMissingMethod("initAdMob");
    }
}

void OrvPlatformUtilDesktop::LoadAD() const {
    if (!offered([](OrvHost& h) { return h.loadAD(); })) {
        logMissingMethod("loadAD");
    }
}

bool OrvPlatformUtilDesktop::ShowAdByChannel(const std::string& channel, int slot,
                                             const std::string& text) const {
    if (!offered([&](OrvHost& h) { return h.showAdByChannel(channel, slot, text); })) {
        logMissingMethod("showAdByChannel");
        return false;
    }
    // True means the host took the request, not that the interstitial has been seen.
    return true;
}

bool OrvPlatformUtilDesktop::ShowAdWhenReady(const std::string& channel, int slot,
                                             const std::string& text) const {
    if (!offered([&](OrvHost& h) { return h.showAdWhenReady(channel, slot, text); })) {
        logMissingMethod("showAdWhenReady");
        return false;
    }
    return true;
}

void OrvPlatformUtilDesktop::ShowBannerAdByChannel(const std::string& channel, bool top,
                                                   bool visible) const {
    if (!offered([&](OrvHost& h) { return h.showBannerAdByChannel(channel, top, visible); })) {
        logMissingMethod("showBannerAdByChannel");
    }
}

void OrvPlatformUtilDesktop::HideBannerAdByChannel(const std::string& channel) const {
    if (!offered([&](OrvHost& h) { return h.hideBannerAdByChannel(channel); })) {
        logMissingMethod("hideBannerAdByChannel");
    }
}

void OrvPlatformUtilDesktop::TrackEvent(const std::string& name,
                                        const std::map<std::string, std::string>& values) const {
    if (!offered([&](OrvHost& h) { return h.trackEvent(name, values); })) {
        OrvLog(kWarn, "Can not find method TrackEvent");
    }
}
