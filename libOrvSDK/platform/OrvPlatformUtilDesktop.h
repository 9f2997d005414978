#pragma once

#include <map>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvPackageInfo.h"

// The SDK's calls into the desktop host: each converts nothing, calls the installed host's
// operation and, when the host does not offer it, logs and answers the "not available" value,
// so a missing host feature never stops the game.
class OrvPlatformUtilDesktop {
public:
    // The name the missing-operation logs give the host.
    static constexpr const char* kHostClass = "OrvHost";

    // Both texts empty when the host has no package info.
    OrvPackageInfo FetchPackageInfo() const;
    // Empty when the host has no identifier.
    std::string GetUniqueId() const;
    std::string GenerateGUID() const;
    void InitAdMob(int floorMode, const std::vector<std::string>& interstitialIds,
                   const std::vector<std::string>& bannerIds) const;
    void LoadAD() const;
    // False when the host cannot show interstitials.
    bool ShowAdByChannel(const std::string& channel, int slot, const std::string& text) const;
    bool ShowAdWhenReady(const std::string& channel, int slot, const std::string& text) const;
    void ShowBannerAdByChannel(const std::string& channel, bool top, bool visible) const;
    void HideBannerAdByChannel(const std::string& channel) const;
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& values) const;
};
